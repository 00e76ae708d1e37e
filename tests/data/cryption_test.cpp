/*
 * Checks the text cipher behind the stored records: round trips, fixed reference output, refusal
 * of text it cannot read, and a variant that passes text through. A Cryption is built from a key
 * given as text and tells through Valid whether that key was usable. The last test ties the static
 * AES helper to a Cryption built with the server key by letting each read what the other wrote.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/rules/records/aes.h"
#include "game/rules/records/cryption.h"
#include "game/rules/records/no_cryption.h"

using namespace zorvik;

TEST(CryptionTest, ShortTextIsOneBlockAndReadsBack) {
  for (std::string key : {"c5d9f3a6e2b8d4f7", "60528137460952813746095281374609"}) {
    Cryption cryption(key);
    ASSERT_TRUE(cryption.Valid()) << key;
    std::string cipher = cryption.ConductEncryption("abc");
    EXPECT_EQ(cipher.size(), 24u) << key;  // one 16-byte block in Base64
    EXPECT_EQ(cryption.ConductDecrypt(cipher), "abc") << key;
  }
}

// ECB uses no initialisation vector, so one key and one text give the same output on each run and
// can be compared with a fixed string. The key length picks the variant: 16 characters for
// AES-128, 32 for AES-256.
TEST(CryptionTest, MatchesStandardAesEcbCipherText) {
  // Reference values from an independent AES implementation (openssl enc -aes-*-ecb).
  EXPECT_EQ(Cryption("c5d9f3a6e2b8d4f7").ConductEncryption("abc"), "EN2GCIAN3wV6L7wuwn/u5Q==");
  EXPECT_EQ(Cryption("60528137460952813746095281374609").ConductEncryption("abc"),
            "41/brE1GNAE2xhaqtlkvDg==");
}

TEST(CryptionTest, UnicodeTextSurvivesTheRoundTrip) {
  Cryption cryption("60528137460952813746095281374609");
  std::string text = R"({"NickName":"游客12345"})";
  EXPECT_EQ(cryption.ConductDecrypt(cryption.ConductEncryption(text)), text);
}

TEST(CryptionTest, ForeignTextIsRefusedWithALogLine) {
  Cryption cryption("c5d9f3a6e2b8d4f7");
  std::string otherKeys = Cryption("0123456789abcdef").ConductEncryption("abc");
  // The inputs fail at different depths: characters outside Base64, four Base64 characters that
  // give three bytes and so no whole 16-byte block, and a complete block written with another key.
  for (std::string bad : {std::string("not base64!"), std::string("YWJj"), otherKeys}) {
    engine::LogCapture log;
    EXPECT_EQ(cryption.TryDecrypt(bad), std::nullopt) << bad;
    EXPECT_EQ(cryption.ConductDecrypt(bad), "") << bad;
    // The two calls above must add up to one log line, so a refusal through the pair is reported
    // once and not twice.
    EXPECT_EQ(log.Lines().size(), 1u) << bad;
  }
}

TEST(CryptionTest, KeyOfAnotherLengthGivesAnInvalidCipher) {
  engine::LogCapture log;
  Cryption cryption("abc");
  EXPECT_FALSE(cryption.Valid());
  EXPECT_TRUE(log.Contains("not an AES key"));
}

TEST(CryptionTest, NoCryptionLeavesTextAlone) {
  NoCryption none;
  EXPECT_EQ(none.ConductEncryption("abc"), "abc");
  EXPECT_EQ(none.ConductDecrypt("abc"), "abc");
}

TEST(CryptionTest, SharedCipherUsesTheServerKey) {
  std::string cipher = AES::Encrypt("abc");
  EXPECT_EQ(Cryption(ZORVIK_SERVER_KEY).ConductDecrypt(cipher), "abc");
  EXPECT_EQ(AES::Decrypt(Cryption(ZORVIK_SERVER_KEY).ConductEncryption("表格")), "表格");
  EXPECT_EQ(AES::TryDecrypt("%%%"), std::nullopt);
}
