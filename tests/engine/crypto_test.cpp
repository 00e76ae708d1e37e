/*
 * Checks Base64, AES in ECB mode and the random helpers against fixed answers, round trips and
 * malformed input. Binary test data is written as hex and converted by FromHex and ToHex. The
 * decoders return an optional, so a rejected input is told apart from a valid empty result. Random
 * output has no fixed answer, so those tests look at its form and at whether values differ.
 */
#include "engine/crypto.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zorvik::engine::crypto {
namespace {

std::string FromHex(std::string_view hex) {
  std::string bytes;
  // Takes two digits at a time, so "2b7e" gives the bytes 0x2b and 0x7e, and a last odd digit is
  // ignored. Writing i + 1 < size, not i < size - 1, keeps empty input from wrapping around.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

std::string ToHex(std::string_view bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  // The unsigned type matters: a plain char may be negative for bytes from 0x80 up, and the shift
  // would then give a negative index into Digits.
  for (unsigned char byte : bytes) {
    hex.push_back(Digits[byte >> 4]);
    hex.push_back(Digits[byte & 0x0f]);
  }
  return hex;
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xff\xfe\xfd", "//79"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64Encode(bytes), text);
    EXPECT_EQ(Base64Decode(text), bytes) << text;
  }
}

TEST(Base64, RoundTripsEveryByteValueWithoutLineBreaks) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  // The right side is built first, so this triples the 256 bytes to 768, or 1024 characters of
  // text, long enough for an encoder that wraps its lines to show it.
  bytes += bytes + bytes;
  std::string text = Base64Encode(bytes);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(Base64Decode(text), bytes);
}

TEST(Base64, RejectsMalformedText) {
  // Besides wrong lengths, misplaced padding and foreign characters, two entries have leftover
  // bits that are not zero. In "Zh==", h is 33, or 100001, of which the last four bits are unused
  // and must be 0000. "Zm9=" fails in the same way with two bits.
  const char* bad[] = {
      "Zg=",  "Zg",   "Zg=a",     "Z===",  "====",     "Zh==",     "Zm9=",       "Zm9v\n",
      "Zm-v", "=Zg=", "Zg==Zg==", "Zm 9v", "Zm9v====", "Zm9vYg=A", "\xc3\xa9Zg="};
  for (const char* text : bad) EXPECT_FALSE(Base64Decode(text).has_value()) << text;
}

TEST(Base64, RoundTripsEveryLengthAndRejectsEveryForeignByteInEveryPlace) {
  std::string bytes;
  for (int length = 0; length < 40; ++length) {
    std::string text = Base64Encode(bytes);
    // Three bytes, or a started group of them, become four characters: 4 bytes give (4 + 2) / 3 *
    // 4 = 8.
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(Base64Decode(text), bytes) << text;
    bytes.push_back(static_cast<char>(length * 37 + 11));
  }
  const std::string valid = "Zm9vYmFyZm8=";
  const std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Stops before the final '=', which is valid there. '=' is tried as a foreign byte elsewhere; in
  // the place before last it gives "Zm==", whose unused bits are 0110 and so not zero.
  for (size_t at = 0; at + 1 < valid.size(); ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      if (alphabet.find(static_cast<char>(byte)) != std::string_view::npos) continue;
      std::string text = valid;
      text[at] = static_cast<char>(byte);
      EXPECT_FALSE(Base64Decode(text).has_value()) << at << " " << byte;
    }
  }
}

// The three values are hex text, and Cipher includes the padding.
struct AesVector {
  const char* Key;
  const char* Plain;
  const char* Cipher;
};

TEST(AesEcb, MatchesKnownAnswersWithPkcs7Padding) {
  // Padding is added even to full blocks: 16 bytes of input give 32 of output, and empty input
  // gives one whole block. The 5-byte text is filled up with eleven bytes of 0x0b.
  const AesVector vectors[] = {
      {"2b7e151628aed2a6abf7158809cf4f3c", "6bc1bee22e409f96e93d7e117393172a",
       "3ad77bb40d7a3660a89ecaf32466ef97a254be88e037ddd9d79fb6411c3f9df8"},
      {"2b7e151628aed2a6abf7158809cf4f3c", "68656c6c6f", "54116e8bb5470e432b4a6debc243a7ec"},
      {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "6bc1bee22e409f96e93d7e117393172a",
       "f3eed1bdb5d2a03c064b5a7e3db181f84c45dfb3b3b484ec35b0512dc8c1c4d6"},
      {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "",
       "4c45dfb3b3b484ec35b0512dc8c1c4d6"},
  };
  for (const AesVector& vector : vectors) {
    AesEcb aes(FromHex(vector.Key));
    ASSERT_TRUE(aes.Valid());
    EXPECT_EQ(ToHex(aes.Encrypt(FromHex(vector.Plain))), vector.Cipher);
    EXPECT_EQ(aes.Decrypt(FromHex(vector.Cipher)), FromHex(vector.Plain));
  }
}

TEST(AesEcb, ReusedContextsGiveTheSameAnswerEveryTime) {
  // The key is passed as text, not hex, so its 32 characters are 32 key bytes. Repeated calls
  // would differ if one left state behind for the next.
  AesEcb aes("60528137460952813746095281374609");
  ASSERT_TRUE(aes.Valid());
  std::string text = "{\"Money\":12345,\"Name\":\"玩家\"}";
  std::string first = aes.Encrypt(text);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(aes.Encrypt(text), first);
    EXPECT_EQ(aes.Decrypt(first), text);
  }
}

TEST(AesEcb, RejectsBadLengthAndBadPadding) {
  AesEcb aes(FromHex("2b7e151628aed2a6abf7158809cf4f3c"));
  // The last byte of the decrypted text gives the padding length, which must be 1 to 16 and be
  // repeated in that many bytes. So 0x2a (42) is too large, 00 is too small, and 03 02 03 is not
  // three equal bytes.
  const char* bad[] = {
      "",                                  // no block at all
      "3ad77bb40d7a3660a89ecaf32466ef",    // 15 bytes
      "3ad77bb40d7a3660a89ecaf32466ef97",  // decrypts to a last byte of 0x2a
      "25edc2a0674ac2d00868227645f022be",  // ends 03 02 03
      "83e838a8d065a07fb2baa945da4f43be",  // ends 00
  };
  for (const char* cipher : bad) EXPECT_FALSE(aes.Decrypt(FromHex(cipher)).has_value()) << cipher;
  // A good message still decrypts after the failures.
  EXPECT_EQ(aes.Decrypt(FromHex("54116e8bb5470e432b4a6debc243a7ec")), "hello");
}

TEST(AesEcb, KeysOfOtherLengthsAreInvalid) {
  for (size_t length : {0u, 15u, 17u, 31u, 33u}) {
    AesEcb aes(std::string(length, 'k'));
    EXPECT_FALSE(aes.Valid());
    // Padding makes a successful result at least 16 bytes long, so an empty string can stand for
    // failure.
    EXPECT_EQ(aes.Encrypt("text"), "");
    EXPECT_FALSE(aes.Decrypt(std::string(16, 'x')).has_value());
  }
  EXPECT_TRUE(AesEcb(std::string(24, 'k')).Valid());
}

TEST(CryptoRandom, GuidsAreVersionFourHexAndDistinct) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    std::string guid = NewGuid();
    ASSERT_EQ(guid.size(), 32u);
    EXPECT_EQ(guid.find_first_not_of("0123456789abcdef"), std::string::npos) << guid;
    EXPECT_EQ(guid[12], '4');
    // Digit 16 has the variant in its top two bits, 10, which leaves the values 8 to b.
    EXPECT_NE(std::string("89ab").find(guid[16]), std::string::npos) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST(CryptoRandom, HexHasTheAskedLength) {
  // Odd lengths matter because a byte makes two digits, so the last byte is half used.
  for (size_t chars : {0u, 1u, 7u, 16u}) {
    std::string hex = RandomHex(chars);
    EXPECT_EQ(hex.size(), chars);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
  // Two equal draws of 32 digits have a chance of 1 in 2^128, so a failure here means the source
  // repeats itself.
  EXPECT_NE(RandomHex(32), RandomHex(32));
}

TEST(CryptoRandom, BytesAndIntsVary) {
  std::array<unsigned char, 32> a{};
  std::array<unsigned char, 32> b{};
  RandomBytes(a);
  RandomBytes(b);
  EXPECT_NE(a, b);
  std::set<int32_t> ints;
  for (int i = 0; i < 20; ++i) ints.insert(RandomInt32());
  EXPECT_GT(ints.size(), 1u);
}

}  // namespace
}  // namespace zorvik::engine::crypto
