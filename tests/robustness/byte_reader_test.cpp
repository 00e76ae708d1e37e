/*
 * Feeds ByteReader random or damaged text from fixed seeds and checks that reading ends with
 * well-formed results.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/rules/common/byte_reader.h"
#include "robustness/mutator.h"

namespace zorvik::testing {
namespace {

TEST(DamagedLocalisationText, RandomBytesGiveEntriesWithoutLineBreaksInKeys) {
  Mutator mutator(31);
  for (int round = 0; round < 500; ++round) {
    std::string bytes = mutator.RandomBytes(2000);
    // Odd rounds end with one sound entry. The leading line break cuts it off from the random
    // bytes, so round 7 must give key7 a value ending in a real line break, unescaped from
    // backslash and n.
    if (round % 2) bytes += "\nkey" + std::to_string(round) + " = value\\n";
    auto entries = ByteReader(bytes).ReadDictionary();
    for (const auto& [key, value] : entries) {
      EXPECT_FALSE(key.empty());
      EXPECT_EQ(key.find_first_of("\r\n"), std::string::npos);
      EXPECT_FALSE(value.empty());
    }
    if (round % 2) {
      EXPECT_EQ(entries["key" + std::to_string(round)], "value\n");
    }
  }
}

TEST(DamagedLocalisationText, DamagedGameTextStillReads) {
  std::string text = "// title\nstart = 开始\r\nnet_error = 网络\\n错误\n";
  Mutator mutator(32);
  for (int round = 0; round < 500; ++round) {
    // The cap on lines below turns a reader that stops advancing into a failure, not a hang.
    ByteReader reader(mutator.DamageBytes(text));
    int lines = 0;
    while (reader.canRead() && reader.ReadLine(round % 2 == 0)) ASSERT_LT(++lines, 10000);
  }
}

}  // namespace
}  // namespace zorvik::testing
