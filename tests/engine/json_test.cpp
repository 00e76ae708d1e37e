/*
 * Checks the mapping between C++ records and JSON in both directions. FullHero and FullHeroJson
 * describe the same record as a value and as text, so writing is compared with fixed text and
 * reading with fixed members, and an error in one direction cannot cancel one in the other.
 * Reading reports failure through an empty optional: malformed text, a wrong type or an integer
 * out of range refuses the whole value, while absent and unknown members are tolerated. The
 * remaining tests pin number limits, UTF-8 handling, member order and containers at the top level.
 */
#include "engine/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zorvik::engine {
namespace {

enum class EKind { None = 0, Boss = 5 };
// The one-byte underlying type matters to the range test: 200 fits in uint8_t but not in a signed
// byte, and 300 does not fit at all.
enum class ESmall : uint8_t { A = 1, B = 200 };

struct SubRecord {
  int32_t Id = 0;
  std::string Label;
  // The expected texts use these names as keys in this order, so renaming or moving an entry
  // changes them too.
  ZORVIK_FIELDS(Id, Label)
};

// Holds one member for each kind of type under test. A new member has to be added to the field
// list, FullHero, FullHeroJson and ExpectSameHero together, or the round trip fails or leaves it
// unchecked.
struct HeroRecord {
  int32_t Level = 0;
  std::string Name;
  float AttackSpeed = 0;
  std::vector<int> Ids;
  SubRecord Sub;
  EKind Kind{};
  bool Flag = false;
  double Rate = 0;
  int64_t Big = 0;
  uint8_t Small = 0;
  ESmall Tiny{};
  std::optional<int> Maybe;
  std::map<std::string, int> Counts;
  std::map<int, std::string> ById;
  std::vector<SubRecord> Subs;
  Json Extra;
  ZORVIK_FIELDS(Level, Name, AttackSpeed, Ids, Sub, Kind, Flag, Rate, Big, Small, Tiny, Maybe,
                Counts, ById, Subs, Extra)
};

// The order test relies on there being exactly 64 fields with F0 first and F63 last in the list.
struct Wide {
  int F0 = 0;
  int F1 = 0;
  int F2 = 0;
  int F3 = 0;
  int F4 = 0;
  int F5 = 0;
  int F6 = 0;
  int F7 = 0;
  int F8 = 0;
  int F9 = 0;
  int F10 = 0;
  int F11 = 0;
  int F12 = 0;
  int F13 = 0;
  int F14 = 0;
  int F15 = 0;
  int F16 = 0;
  int F17 = 0;
  int F18 = 0;
  int F19 = 0;
  int F20 = 0;
  int F21 = 0;
  int F22 = 0;
  int F23 = 0;
  int F24 = 0;
  int F25 = 0;
  int F26 = 0;
  int F27 = 0;
  int F28 = 0;
  int F29 = 0;
  int F30 = 0;
  int F31 = 0;
  int F32 = 0;
  int F33 = 0;
  int F34 = 0;
  int F35 = 0;
  int F36 = 0;
  int F37 = 0;
  int F38 = 0;
  int F39 = 0;
  int F40 = 0;
  int F41 = 0;
  int F42 = 0;
  int F43 = 0;
  int F44 = 0;
  int F45 = 0;
  int F46 = 0;
  int F47 = 0;
  int F48 = 0;
  int F49 = 0;
  int F50 = 0;
  int F51 = 0;
  int F52 = 0;
  int F53 = 0;
  int F54 = 0;
  int F55 = 0;
  int F56 = 0;
  int F57 = 0;
  int F58 = 0;
  int F59 = 0;
  int F60 = 0;
  int F61 = 0;
  int F62 = 0;
  int F63 = 0;
  ZORVIK_FIELDS(F0, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15, F16, F17, F18,
                F19, F20, F21, F22, F23, F24, F25, F26, F27, F28, F29, F30, F31, F32, F33, F34, F35,
                F36, F37, F38, F39, F40, F41, F42, F43, F44, F45, F46, F47, F48, F49, F50, F51, F52,
                F53, F54, F55, F56, F57, F58, F59, F60, F61, F62, F63)
};

// The boundary case of an empty field list: it is written as {} and still reads from an object
// with unknown members.
struct Empty {
  ZORVIK_FIELDS()
};

HeroRecord FullHero() {
  HeroRecord hero;
  hero.Level = 7;
  hero.Name = "英雄";
  // 0.3f widened to double is 0.30000001192092896, so the expected text 0.3 holds only if the
  // value is written with float precision.
  hero.AttackSpeed = 0.3f;
  hero.Ids = {3, 1, 2};
  hero.Sub = {9, "子"};
  hero.Kind = EKind::Boss;
  hero.Flag = true;
  hero.Rate = 0.1;
  // This is -(2^53 + 1), which a double cannot hold. A detour through double would end in 992
  // instead of 993.
  hero.Big = -9007199254740993;
  hero.Small = 255;
  hero.Tiny = ESmall::B;
  hero.Maybe = 4;
  // Inserted as b then a, but std::map iterates in key order, so the text has a first.
  hero.Counts = {{"b", 2}, {"a", 1}};
  // Integer keys become quoted JSON names and follow the numeric order of the map, -2 before 10.
  hero.ById = {{10, "ten"}, {-2, "minus"}};
  hero.Subs = {{1, "x"}, {2, "y"}};
  // The key z stands before a on purpose: the expected text keeps that order, so a Json type that
  // sorted its keys would fail.
  hero.Extra = Json::parse(R"({"z":1,"a":[true,null]})");
  return hero;
}

// Must match FullHero byte for byte, without spaces. Enums appear as their numbers: Boss as 5 and
// B as 200.
constexpr const char* FullHeroJson =
    R"({"Level":7,"Name":"英雄","AttackSpeed":0.3,"Ids":[3,1,2],"Sub":{"Id":9,"Label":"子"},)"
    R"("Kind":5,"Flag":true,"Rate":0.1,"Big":-9007199254740993,"Small":255,"Tiny":200,"Maybe":4,)"
    R"("Counts":{"a":1,"b":2},"ById":{"-2":"minus","10":"ten"},)"
    R"("Subs":[{"Id":1,"Label":"x"},{"Id":2,"Label":"y"}],"Extra":{"z":1,"a":[true,null]}})";

// Floating-point members are compared exactly, because a round trip must not lose a bit. For Subs
// only the size and labels are compared; the ids are covered where the round-trip test writes the
// record again.
void ExpectSameHero(const HeroRecord& a, const HeroRecord& b) {
  EXPECT_EQ(a.Level, b.Level);
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.AttackSpeed, b.AttackSpeed);
  EXPECT_EQ(a.Ids, b.Ids);
  EXPECT_EQ(a.Sub.Id, b.Sub.Id);
  EXPECT_EQ(a.Sub.Label, b.Sub.Label);
  EXPECT_EQ(a.Kind, b.Kind);
  EXPECT_EQ(a.Flag, b.Flag);
  EXPECT_EQ(a.Rate, b.Rate);
  EXPECT_EQ(a.Big, b.Big);
  EXPECT_EQ(a.Small, b.Small);
  EXPECT_EQ(a.Tiny, b.Tiny);
  EXPECT_EQ(a.Maybe, b.Maybe);
  EXPECT_EQ(a.Counts, b.Counts);
  EXPECT_EQ(a.ById, b.ById);
  // A size mismatch returns from this helper before the loop could index past the end of b.Subs.
  // The calling test still goes on, since ASSERT leaves only the current function.
  ASSERT_EQ(a.Subs.size(), b.Subs.size());
  for (size_t i = 0; i < a.Subs.size(); ++i) EXPECT_EQ(a.Subs[i].Label, b.Subs[i].Label);
  EXPECT_EQ(a.Extra, b.Extra);
}

TEST(JsonMapper, WritesMembersInDeclarationOrderCompactly) {
  EXPECT_EQ(ToJson(FullHero()), FullHeroJson);
}

TEST(JsonMapper, RoundTripsEveryMemberType) {
  std::optional<HeroRecord> hero = FromJson<HeroRecord>(FullHeroJson);
  ASSERT_TRUE(hero.has_value());
  ExpectSameHero(*hero, FullHero());
  // Writing the record again also catches differences that ExpectSameHero does not look at, such
  // as the Id of each entry in Subs.
  EXPECT_EQ(ToJson(*hero), FullHeroJson);
}

TEST(JsonMapper, WritesFloatsInTheirShortestForm) {
  const std::pair<float, const char*> cases[] = {
      {0.3f, "0.3"},     {0.1f, "0.1"},
      {1.5f, "1.5"},     {-2.75f, "-2.75"},
      {100.0f, "100.0"}, {123456.79f, "123456.79"},
      {1e-7f, "1e-07"},  {3.4028235e38f, "3.4028235e+38"},
  };
  // Each text must be exact and must also read back to the same float. Whole values keep a .0, as
  // in 100.0, and exponents have at least two digits, as in 1e-07.
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(ToJson(value), text);
    EXPECT_EQ(FromJson<float>(text), value) << text;
  }
  EXPECT_EQ(ToJson(0.3), "0.3");
  // Elements of a container need float precision too: 0.2f widened to double would print as
  // 0.20000000298023224.
  EXPECT_EQ(ToJson(std::vector<float>{0.2f, 0.7f}), "[0.2,0.7]");
}

TEST(JsonMapper, MissingMembersKeepTheirValueAndUnknownOnesAreIgnored) {
  std::optional<HeroRecord> hero =
      FromJson<HeroRecord>(R"({"Unknown":{"deep":[1,2]},"Name":"a","Sub":{"Other":3}})");
  ASSERT_TRUE(hero.has_value());
  EXPECT_EQ(hero->Name, "a");
  EXPECT_EQ(hero->Level, 0);
  EXPECT_EQ(hero->Sub.Id, 0);
  EXPECT_TRUE(hero->Ids.empty());
  EXPECT_FALSE(hero->Maybe.has_value());

  // FromJsonValue reads into a record that already has values, so absent members keep those and
  // not the defaults: Level goes from 7 to 8 and the name stays.
  HeroRecord existing = FullHero();
  ASSERT_TRUE(FromJsonValue(Json::parse(R"({"Level":8})"), existing));
  EXPECT_EQ(existing.Level, 8);
  EXPECT_EQ(existing.Name, "英雄");
}

// Null has three outcomes: a plain member such as Level keeps its 7, an optional loses its 4, and
// a Json member takes the null as its value.
TEST(JsonMapper, NullKeepsTheValueButEmptiesAnOptional) {
  HeroRecord hero = FullHero();
  ASSERT_TRUE(FromJsonValue(
      Json::parse(R"({"Level":null,"Name":null,"Sub":null,"Maybe":null,"Extra":null})"), hero));
  EXPECT_EQ(hero.Level, 7);
  EXPECT_EQ(hero.Name, "英雄");
  EXPECT_EQ(hero.Sub.Id, 9);
  EXPECT_FALSE(hero.Maybe.has_value());
  EXPECT_TRUE(hero.Extra.is_null());
  // An empty optional is written as an explicit null; its key is not left out.
  EXPECT_NE(ToJson(hero).find(R"("Maybe":null)"), std::string::npos);
}

TEST(JsonMapper, MalformedTextGivesNone) {
  const char* bad[] = {"",
                       " ",
                       "{",
                       R"({"Level":})",
                       "[1,2",
                       "nul",
                       R"({"Level":1}x)",
                       R"({"Level":1,})",
                       R"({'Level':1})",
                       "\xff\xfe"};
  // Each text goes through ParseJson as well, which knows no record type, so the refusal is due to
  // the syntax and not to a member of HeroRecord. An escaping exception would fail the test too.
  for (const char* text : bad) {
    EXPECT_FALSE(FromJson<HeroRecord>(text).has_value()) << text;
    EXPECT_FALSE(ParseJson(text).has_value()) << text;
  }
  EXPECT_TRUE(ParseJson(R"( {"a" : [1, 2.5, "x", null]} )").has_value());
}

// One bad value anywhere refuses the whole record, even deep inside: in Subs the first element is
// fine and the 2 after it is enough. Nothing is converted between types, so "5" is no integer and
// 1 is no bool. Names in ById must parse completely as integers, which rules out "1.5" and the
// empty name.
TEST(JsonMapper, TypeMismatchesGiveNone) {
  const char* bad[] = {
      R"({"Level":"5"})",
      R"({"Level":true})",
      R"({"Level":1.5})",
      R"({"Name":5})",
      R"({"Name":["a"]})",
      R"({"Flag":1})",
      R"({"Flag":"true"})",
      R"({"AttackSpeed":"1"})",
      R"({"Rate":false})",
      R"({"Sub":[]})",
      R"({"Sub":3})",
      R"({"Sub":{"Id":"x"}})",
      R"({"Ids":{}})",
      R"({"Ids":[1,"x"]})",
      R"({"Ids":3})",
      R"({"Kind":"Boss"})",
      R"({"Maybe":"4"})",
      R"({"Counts":[1]})",
      R"({"Counts":{"a":"1"}})",
      R"({"ById":{"x":"a"}})",
      R"({"ById":{"1.5":"a"}})",
      R"({"ById":{"":"a"}})",
      R"({"Subs":[{"Id":1},2]})",
      "[]",
      "3",
      R"("text")",
  };
  for (const char* text : bad) EXPECT_FALSE(FromJson<HeroRecord>(text).has_value()) << text;
}

TEST(JsonMapper, IntegersAcceptOnlyValuesInRange) {
  struct Case {
    const char* Text;
    bool Accepted;
  };
  // A number written with a fraction or exponent is accepted if its value is whole and in range:
  // 1e3 is 1000, while 2147483648.0 is one above the maximum.
  const Case int32Cases[] = {
      {"2147483647", true},   {"-2147483648", true},
      {"2147483648", false},  {"-2147483649", false},
      {"2147483647.0", true}, {"2147483648.0", false},
      {"-0.0", true},         {"1e3", true},
      {"1e10", false},        {"18446744073709551615", false},
  };
  for (const Case& c : int32Cases)
    EXPECT_EQ(FromJson<int32_t>(c.Text).has_value(), c.Accepted) << c.Text;

  // Negative zero is accepted for an unsigned type because its value is 0, whereas -1 is out of
  // range.
  const Case uint8Cases[] = {
      {"255", true}, {"256", false}, {"-1", false}, {"0", true}, {"-0.0", true}};
  for (const Case& c : uint8Cases)
    EXPECT_EQ(FromJson<uint8_t>(c.Text).has_value(), c.Accepted) << c.Text;

  // As a double, 9.2233720368547758e18 is exactly 2^63, one above INT64_MAX, while its negative is
  // exactly INT64_MIN. INT64_MAX itself rounds up to 2^63 as a double, so a plain "not greater
  // than" comparison in double would wrongly let the positive one through.
  const Case int64Cases[] = {
      {"9223372036854775807", true},    {"-9223372036854775808", true},
      {"9223372036854775808", false},   {"9.2233720368547758e18", false},
      {"-9.2233720368547758e18", true}, {"4.5e15", true},
  };
  for (const Case& c : int64Cases)
    EXPECT_EQ(FromJson<int64_t>(c.Text).has_value(), c.Accepted) << c.Text;

  EXPECT_EQ(FromJson<uint64_t>("18446744073709551615"), UINT64_MAX);
  // The same edge for unsigned: this double is 2^64, one above UINT64_MAX.
  EXPECT_FALSE(FromJson<uint64_t>("1.8446744073709552e19").has_value());
  EXPECT_EQ(FromJson<int64_t>("-9223372036854775808"), INT64_MIN);
  // Enums are checked against their underlying type; cutting 300 down to a byte would give 44.
  EXPECT_FALSE(FromJson<ESmall>("300").has_value());
  EXPECT_EQ(FromJson<ESmall>("200"), ESmall::B);
}

TEST(JsonMapper, FloatFieldsAcceptAnyNumber) {
  EXPECT_EQ(FromJson<float>("2"), 2.0f);
  EXPECT_EQ(FromJson<float>("-7.25"), -7.25f);
  // Unlike an integer, a float too large for its type is not refused but becomes infinity.
  EXPECT_EQ(FromJson<float>("1e300"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(FromJson<double>("18446744073709551615"), 18446744073709551615.0);
}

TEST(JsonMapper, ChineseTextPassesThroughUnchanged) {
  SubRecord sub{1, "恭喜获得红包，提现到微信！"};
  std::string text = ToJson(sub);
  EXPECT_EQ(text, R"({"Id":1,"Label":"恭喜获得红包，提现到微信！"})");
  EXPECT_EQ(FromJson<SubRecord>(text)->Label, sub.Label);
  // Escapes are understood when reading, although the writer emits the characters themselves as
  // UTF-8.
  EXPECT_EQ(FromJson<SubRecord>(R"({"Label":"\u7ea2\u5305"})")->Label, "红包");
}

TEST(JsonMapper, InvalidUtf8IsWrittenWithoutThrowing) {
  // The byte 0xff cannot occur in valid UTF-8. The test fixes only that writing does not throw and
  // that the valid part survives, not what replaces the byte.
  SubRecord sub{1, "ok\xff"};
  std::string text;
  EXPECT_NO_THROW(text = ToJson(sub));
  EXPECT_NE(text.find("ok"), std::string::npos);
}

TEST(JsonMapper, ManyFieldsKeepTheirOrder) {
  Wide wide;
  wide.F0 = 1;
  wide.F63 = 64;
  Json json = ToJsonValue(wide);
  ASSERT_EQ(json.size(), 64u);
  EXPECT_EQ(json.begin().key(), "F0");
  // Stepping back from end() reaches the last member, which shows that order is kept across the
  // whole list.
  EXPECT_EQ((--json.end()).key(), "F63");
  std::optional<Wide> back = FromJson<Wide>(ToJson(wide));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->F63, 64);
  EXPECT_EQ(ToJson(Empty{}), "{}");
  EXPECT_TRUE(FromJson<Empty>(R"({"x":1})").has_value());
}

TEST(JsonMapper, TopLevelContainers) {
  EXPECT_EQ(FromJson<std::vector<SubRecord>>(R"([{"Id":2}])")->at(0).Id, 2);
  EXPECT_EQ(ToJson(std::vector<bool>{true, false}), "[true,false]");
  EXPECT_EQ(ToJson(std::optional<int>{}), "null");
  EXPECT_FALSE(FromJson<std::vector<int>>(R"({"a":1})").has_value());
  // The JSON names are turned back into integer keys, including the negative one.
  std::map<int, int> byId = *FromJson<std::map<int, int>>(R"({"3":4,"-1":2})");
  EXPECT_EQ(byId, (std::map<int, int>{{3, 4}, {-1, 2}}));
}

}  // namespace
}  // namespace zorvik::engine
