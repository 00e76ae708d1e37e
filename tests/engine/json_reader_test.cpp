/*
 * Holds the direct JSON reader against the slower path that first builds a Json document and then
 * maps it to a record. Sample records, damaged texts and hand-picked edge cases go through both
 * paths and through FromJson, and the results are written out again and compared as text. The
 * reader may decline a text, but if it accepts one, its record must match the document's. Separate
 * tests name texts that it must take or must decline, and cover reading into records that already
 * hold values and reading rows.
 */
#include "engine/json_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/json.h"
#include "json_samples.h"

namespace zorvik::engine {
namespace {

using json_samples::SampleLeaf;
using json_samples::SampleMaker;
using json_samples::SampleRecord;

// What each path makes of the text, written back out to compare whole records.
std::optional<std::string> ThroughDocument(std::string_view text) {
  std::optional<Json> json = ParseJson(text);
  SampleRecord record;
  // The json check must come first, since a failed parse leaves nothing to dereference. Mapping
  // can still fail on valid JSON, for example text where a number belongs.
  if (!json || !FromJsonValue(*json, record)) return std::nullopt;
  return ToJson(record);
}

std::optional<std::string> ThroughReader(std::string_view text) {
  SampleRecord record;
  // An empty result does not mean that the text is invalid, as the reader also declines some valid
  // texts.
  if (!ReadJson(text, record)) return std::nullopt;
  return ToJson(record);
}

std::optional<std::string> ThroughFromJson(std::string_view text) {
  std::optional<SampleRecord> record = FromJson<SampleRecord>(text);
  if (!record) return std::nullopt;
  return ToJson(*record);
}

// The reader may leave a text to the document path, but what it reads must match it, and
// FromJson must always give the document's answer.
void ExpectSameAsDocument(std::string_view text) {
  std::optional<std::string> document = ThroughDocument(text);
  std::optional<std::string> reader = ThroughReader(text);
  if (reader) {
    // Also catches a reader that accepts what the document rejects, since a set optional never
    // equals an empty one.
    EXPECT_EQ(reader, document) << testing::PrintToString(std::string(text));
  }
  EXPECT_EQ(ThroughFromJson(text), document) << testing::PrintToString(std::string(text));
}

TEST(JsonReader, ReadsWrittenRecordsAsTheDocumentDoes) {
  // The maker puts in bytes that are not UTF-8, but ToJson replaces them, so the written text is
  // valid and the reader has no reason to decline it.
  SampleMaker maker(31, true);
  for (int i = 0; i < 400; ++i) {
    std::string text = ToJson(maker.Record());
    std::optional<std::string> reader = ThroughReader(text);
    ASSERT_TRUE(reader.has_value()) << text;
    ASSERT_EQ(reader, ThroughDocument(text)) << text;
  }
}

TEST(JsonReader, AgreesWithTheDocumentOnAlteredText) {
  SampleMaker maker(47, false);
  // Fixed seeds repeat the same run with the same standard library, so a failing text can be
  // produced again.
  std::mt19937 random(5);
  const std::string inserts[] = {" ",
                                 "\n\t",
                                 "{",
                                 "}",
                                 "[",
                                 "]",
                                 ",",
                                 ":",
                                 "\"",
                                 "\\",
                                 "0",
                                 "-",
                                 ".",
                                 "e",
                                 "null",
                                 "1e999",
                                 std::string(1, '\0'),
                                 "\xff",
                                 "\"x\":1,",
                                 "\"Int\":2,",
                                 "\"Leaf\":{},",
                                 "true"};
  for (int i = 0; i < 300; ++i) {
    std::string text = ToJson(maker.Record());
    for (int change = 0; change < 6; ++change) {
      // Starts from the untouched text on each of the six rounds, so a text has one change and is
      // often still close to valid.
      std::string altered = text;
      size_t at = random() % (altered.size() + 1);
      // A position at the very end has nothing to erase and falls through to the insert. Erasing
      // works on bytes, so it may cut a UTF-8 character in half, and near the end it removes fewer
      // than asked.
      if (random() % 2 == 0 && at < altered.size())
        altered.erase(at, 1 + random() % 3);
      else
        altered.insert(at, inserts[random() % std::size(inserts)]);
      ExpectSameAsDocument(altered);
    }
    // Whitespace after these characters stays outside strings here (the sample texts have none
    // of them), so the text stays valid and the reader must take it.
    std::string spaced;
    for (char c : text) {
      spaced += c;
      if (c == ',' || c == ':' || c == '[' || c == '{') spaced += " \r\n";
    }
    EXPECT_TRUE(ThroughReader(spaced).has_value());
    ExpectSameAsDocument(spaced);
  }
}

TEST(JsonReader, TextsAtTheEdgesOfTheGrammarAgreeWithTheDocument) {
  const std::string texts[] = {
      "\xEF\xBB\xBF{\"Int\":1}",
      " \xEF\xBB\xBF{}",
      "\xEF\xBB{}",
      " \r\n\t{ } \n",
      std::string("{}\0", 3),
      std::string("{}\0x", 4),
      "{\"Text\":\"\\ud83d\\ude00\\u00e9\\u0000\\/\\b\"}",
      "{\"Text\":\"\\ud83d\"}",
      "{\"Text\":\"\\ud83dx\"}",
      "{\"Text\":\"\\ud83d\\u0041\"}",
      "{\"Text\":\"\\udc00\"}",
      "{\"Text\":\"\\u12g4\"}",
      "{\"Text\":\"\\u12\"}",
      "{\"Text\":\"\\x\"}",
      "{\"Text\":\"tab\there\"}",
      "{\"Text\":\"\x7f\"}",
      "{\"Text\":\"\xed\xa0\x80\"}",
      "{\"Text\":\"\xf4\x90\x80\x80\"}",
      "{\"Text\":\"\xc3\"}",
      "{\"\\u0049nt\":7}",
      "{\"Int\":-0}",
      "{\"Int\":-0.0}",
      "{\"Int\":01}",
      "{\"Int\":1.}",
      "{\"Int\":.5}",
      "{\"Int\":+1}",
      "{\"Int\":1e}",
      "{\"Int\":1E+2}",
      "{\"Int\":2147483647.0}",
      "{\"UInt\":-1}",
      "{\"ULong\":18446744073709551615}",
      "{\"ULong\":18446744073709551616}",
      "{\"Long\":-9223372036854775808}",
      "{\"Long\":-9223372036854775809}",
      "{\"Double\":1e400}",
      "{\"Double\":-1e400}",
      "{\"Double\":1e-400}",
      "{\"Double\":4.9e-324}",
      "{\"Single\":3.4028236e38}",
      "{\"Single\":1e39}",
      "{\"Double\":123456789012345678901234567890}",
      "{\"Tiny\":-129}",
      "{\"Kind\":100}",
      "{\"Kind\":1e2}",
      "{\"Kind\":128}",
      "{\"On\":tru}",
      "{\"On\":nul}",
      "{\"On\":null}",
      "{\"MaybeInt\":null,\"MaybeLeaf\":{\"Id\":3},\"Extra\":null}",
      "{\"Bits\":[true,null,false]}",
      "{\"Grid\":[[1,2.5],[],null]}",
      "{\"ById\":{\"007\":{\"Id\":1}}}",
      "{\"ById\":{\"7\":{\"Id\":1},\"007\":{\"Id\":2}}}",
      "{\"ById\":{\"+7\":{}}}",
      "{\"ById\":{\"\":{}}}",
      "{\"Counts\":{\"\\u00e9\":1,\"é\":2}}",
      "{\"Extra\":{\"a\":[1,{\"b\":null}],\"a\":2},\"Extras\":[[],{},\"x\"]}",
      "{\"Unknown\":[{\"deep\":[1,2,{\"x\":\"\\u0041\"}]}],\"Int\":3}",
      "{\"Unknown\":[1,]}",
      "{\"Unknown\":{\"a\" 1}}",
      "{\"Unknown\":{\"a\":1,}}",
      "{\"Int\":1,}",
      "{,}",
      "{\"Int\":1 \"On\":true}",
      "{\"Int\":1}}",
      "[]",
      "",
  };
  // Passes if the reader declines a text, so the stricter list below is needed to show that it
  // does not simply decline the hard ones.
  for (const std::string& text : texts) ExpectSameAsDocument(text);

  // Valid texts that the reader takes itself rather than leaving them to the document path.
  const std::string readable[] = {
      "\xEF\xBB\xBF{\"Int\":1}",
      " \r\n\t{ \"Int\" : 1 , \"Text\" : \"\\u00e9\\ud83d\\ude00\\n\" } \n",
      "{\"\\u0049nt\":7,\"Unknown\":[{\"deep\":[1,-2.5e3,true,null,\"x\"]}]}",
      "{\"On\":null,\"MaybeInt\":null,\"Extra\":{\"a\":[1,{\"b\":null}],\"a\":2}}",
      "{\"Kind\":1e2,\"Int\":-0.0,\"ULong\":18446744073709551615,\"Long\":-9223372036854775808}",
      "{\"Double\":123456789012345678901234567890,\"Single\":1e39}",
  };
  for (const std::string& text : readable) {
    EXPECT_TRUE(ThroughReader(text).has_value()) << text;
    ExpectSameAsDocument(text);
  }

  // 20000 open arrays under a member that the record does not have. A reader that used a stack
  // frame per level could run out of stack here.
  std::string deep = "{\"Unknown\":" + std::string(20000, '[') + std::string(20000, ']') + "}";
  EXPECT_TRUE(ThroughReader(deep).has_value());
  ExpectSameAsDocument(deep);
}

TEST(JsonReader, RepeatedMembersAreReadAsTheDocumentReadsThem) {
  // The last of the repeated members counts, in full, even after a mismatch in an earlier one.
  const char* texts[] = {
      R"({"Int":"x","Int":5})",          R"({"Leaf":{"Id":1},"Leaf":{"Text":"x"}})",
      R"({"Counts":{"a":"x","a":1}})",   R"({"ById":{"1":5,"1":{"Id":2}}})",
      R"({"Leaves":[{"Id":1,"Id":2}]})",
  };
  for (const char* text : texts) {
    // The reader must decline these, though they are valid: it has stored or failed on the first
    // value by the time the second one appears. FromJson then takes the document's answer.
    EXPECT_FALSE(ThroughReader(text).has_value()) << text;
    ASSERT_TRUE(ThroughDocument(text).has_value()) << text;
    ExpectSameAsDocument(text);
  }
  std::optional<SampleRecord> record = FromJson<SampleRecord>(texts[1]);
  ASSERT_TRUE(record.has_value());
  // The second Leaf replaces the first instead of merging with it, so the Id of 1 is lost and the
  // default 0 is back.
  EXPECT_EQ(record->Leaf.Id, 0);
  EXPECT_EQ(record->Leaf.Text, "x");
}

TEST(JsonReader, OptionalRecordsStartFromTheirValue) {
  SampleRecord record;
  // ReadJson fills an existing record, so members that the text leaves out keep what they had.
  // Here Id goes from 4 to 9 and "kept" stays.
  record.MaybeLeaf = SampleLeaf{4, "kept", 0.5f, true};
  ASSERT_TRUE(ReadJson(R"({"MaybeLeaf":{"Id":9}})", record));
  ASSERT_TRUE(record.MaybeLeaf.has_value());
  EXPECT_EQ(record.MaybeLeaf->Id, 9);
  EXPECT_EQ(record.MaybeLeaf->Text, "kept");
  ASSERT_TRUE(ReadJson(R"({"MaybeLeaf":null})", record));
  EXPECT_FALSE(record.MaybeLeaf.has_value());
}

TEST(JsonReader, RowsTellTheMembersEachRowGave) {
  std::vector<SampleLeaf> rows;
  std::vector<json_detail::MemberSet> given;
  ASSERT_TRUE(ReadRows(R"([{"Id":1,"Flag":null,"Other":3},{},{"Ratio":0.5,"Text":"a","Id":2}])",
                       rows, &given));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].Text, "a");
  ASSERT_EQ(given.size(), 3u);
  // Id, Text, Ratio, Flag: a member given as null was given; an unknown one tells nothing.
  EXPECT_EQ(given[0].to_ulong(), 0b1001u);
  EXPECT_EQ(given[1].to_ulong(), 0u);
  // The row names Ratio, Text and Id in that order, yet bits 0 to 2 are set: the position comes
  // from the field list, not from the text.
  EXPECT_EQ(given[2].to_ulong(), 0b0111u);
  // What the rows reader leaves open: a row that is not an object, a repeated member, more text.
  for (const char* text : {"[{},null]", "[3]", R"([{"Id":1,"Id":2}])", "[] []", "{}", "[{}"})
    EXPECT_FALSE(ReadRows(text, rows, &given)) << text;
  // The second output may be null when the caller does not need it. rows has been through the
  // calls above, so this also shows that an empty array leaves no old rows behind.
  ASSERT_TRUE(ReadRows(" [ ] ", rows, nullptr));
  EXPECT_TRUE(rows.empty());
}

}  // namespace
}  // namespace zorvik::engine
