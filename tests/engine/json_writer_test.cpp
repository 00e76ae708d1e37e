/*
 * Holds ToJson to the text obtained by building a Json document from the same value and dumping
 * it. The two must agree byte for byte for records, strings and numbers, so the document route
 * serves as the reference. Inputs combine hand-picked edges with pseudo-random values from fixed
 * seeds, which makes a failure repeatable. Because agreement alone would not reveal an error
 * common to both routes, some number texts are also spelled out.
 */
#include "engine/json_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>

#include "engine/json.h"
#include "json_samples.h"

namespace zorvik::engine {
namespace {

using json_samples::SampleMaker;
using json_samples::SampleRecord;

// The reference route: value to Json document, then document to text.
std::string ThroughDocument(const auto& value) {
  return DumpJson(ToJsonValue(value));
}

TEST(JsonWriter, WritesTheSameBytesAsTheDocument) {
  SampleMaker maker(20240310, true);
  for (int i = 0; i < 400; ++i) {
    SampleRecord record = maker.Record();
    std::string document = ThroughDocument(record);
    ASSERT_EQ(ToJson(record), document) << "sample " << i;
  }
  EXPECT_EQ(ToJson(SampleRecord{}), ThroughDocument(SampleRecord{}));
}

TEST(JsonWriter, EscapesAndReplacesStringsAsTheDocumentDoes) {
  std::vector<std::string> texts;
  // Covers each byte on its own, including control characters that need escaping and bytes from
  // 0x80 up, which are invalid UTF-8 when alone.
  for (int byte = 0; byte < 256; ++byte) texts.emplace_back(1, static_cast<char>(byte));
  // Short runs of the bytes where escaping and UTF-8 checking have their edges.
  const unsigned char edges[] = {0x00, 0x08, 0x1f, 0x20, '"',  '\\', 'a',  0x7f, 0x80, 0xbf,
                                 0xc0, 0xc2, 0xdf, 0xe0, 0xa0, 0xed, 0x9f, 0xef, 0xf0, 0x90,
                                 0xf4, 0x8f, 0xf5, 0xff, 0xe4, 0xb8, 0xad, 0xc3, 0xa9};
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    // The length is drawn once, giving 0 to 6 bytes, so empty strings and cut-off multi-byte
    // sequences occur as well.
    for (size_t length = random() % 7; length > 0; --length)
      text += static_cast<char>(edges[random() % std::size(edges)]);
    texts.push_back(text);
  }
  // Longer texts, read a word or sixteen bytes at a time: each edge byte at each place of plain
  // texts of the lengths where those reads change.
  for (size_t length : {7, 8, 12, 15, 16, 17, 24, 31, 32, 40})
    for (unsigned char edge : edges)
      for (size_t at = 0; at < length; ++at) {
        // The source text has exactly 40 characters, the largest length in the list. A larger
        // length needs a longer source, or the write at text[at] would go past the end.
        std::string text =
            std::string("2024-03-10 10:00:00 abcdefghijklmnopqrst").substr(0, length);
        text[at] = static_cast<char>(edge);
        texts.push_back(text);
      }
  for (const std::string& text : texts) {
    std::string direct;
    json_detail::AppendJsonString(direct, text);
    ASSERT_EQ(direct, DumpJson(Json(text))) << testing::PrintToString(text);
  }
}

TEST(JsonWriter, WritesNumbersAsTheDocumentDoes) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 50000; ++i) {
    uint64_t bits = random();
    // Reinterpreting raw bits spreads the values over the whole exponent range, NaN included,
    // which drawing from a numeric interval would not.
    auto single = std::bit_cast<float>(static_cast<uint32_t>(bits));
    auto wide = std::bit_cast<double>(bits);
    ASSERT_EQ(ToJson(single), ThroughDocument(single)) << bits;
    ASSERT_EQ(ToJson(wide), ThroughDocument(wide)) << bits;
    ASSERT_EQ(ToJson(static_cast<int64_t>(bits)), ThroughDocument(static_cast<int64_t>(bits)));
  }
  // Amounts and rates as the records hold them: few decimals, each side of zero.
  for (int thousandths = -2000000; thousandths <= 2000000; thousandths += 7) {
    float amount = static_cast<float>(thousandths) / 1000.0f;
    ASSERT_EQ(ToJson(amount), ThroughDocument(amount)) << thousandths;
    // The factor moves amounts of up to 2000 to nearly two million, where the float no longer
    // corresponds to a short three-decimal number.
    float large = amount * 977.0f;
    ASSERT_EQ(ToJson(large), ThroughDocument(large)) << thousandths;
  }
  EXPECT_EQ(ToJson(-0.0f), "-0.0");
  // JSON has no notation for NaN or infinity, so both become null.
  EXPECT_EQ(ToJson(std::numeric_limits<double>::quiet_NaN()), "null");
  EXPECT_EQ(ToJson(std::numeric_limits<float>::infinity()), "null");
  EXPECT_EQ(ToJson(UINT64_MAX), "18446744073709551615");
  // int8_t is a character type in C++; it must still be written as a number.
  EXPECT_EQ(ToJson(int8_t{-128}), "-128");
}

TEST(JsonWriter, NumbersAreTheShortestTextThatReadsBack) {
  // The list straddles the switch to exponent form: 123456789012345.0 is written out, 1e15 is not.
  // The last entry is the smallest positive double.
  std::pair<double, const char*> doubles[] = {
      {100.0, "100.0"},
      {1e-07, "1e-07"},
      {0.0001, "0.0001"},
      {1e15, "1e+15"},
      {123456789012345.0, "123456789012345.0"},
      {-2.5, "-2.5"},
      {1e300, "1e+300"},
      {5e-324, "5e-324"},
  };
  for (auto& [value, text] : doubles) EXPECT_EQ(ToJson(value), text) << value;
  // A float the usual double printer writes with 17 digits (2.0166655000000002).
  EXPECT_EQ(ToJson(2.0166655f), "2.0166655");
  EXPECT_EQ(ToJson(0.3f), "0.3");
  EXPECT_EQ(DumpJson(ToJsonValue(2.0166655f)), "2.0166655");
  std::mt19937_64 random(5);
  for (int i = 0; i < 20000; ++i) {
    auto single = std::bit_cast<float>(static_cast<uint32_t>(random()));
    // Non-finite values are written as null, which carries no number to read back.
    if (!std::isfinite(single)) continue;
    auto read = FromJson<float>(ToJson(single));
    ASSERT_TRUE(read);
    // Comparing bits also tells -0.0 from 0.0, which == would treat as equal.
    ASSERT_EQ(std::bit_cast<uint32_t>(*read), std::bit_cast<uint32_t>(single));
  }
}

}  // namespace
}  // namespace zorvik::engine
