/*
 * Tests the path of the game's texts from the raw key=value format to the strings shown, along
 * with the time helpers. ByteReader turns the text into a dictionary, the localization manager
 * answers lookups from it, and the countdown formatter takes its pattern from there. Prefs and the
 * clock are shared by the whole process, so the tests put both back when they finish.
 */
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/core/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/rules/common/byte_reader.h"
#include "game/rules/common/time_utils.h"
#include "game/services/ui/localization_manager.h"

using namespace zorvik;

namespace {

// Each line tries one rule. A line may end in CR, LF or both, the first "=" splits key from value,
// and spaces around both are dropped. A written backslash-n becomes a line break and a repeated
// key takes its last value. Lines lacking a key, a value or the "=" give no entry.
TEST(ByteReader, ReadsTheLocalisationFormat) {
  auto entries = ByteReader(
                     "\xEF\xBB\xBF// comment\r\n"
                     "a = 第一行\\n第二行\r"
                     "b=x=y\n"
                     "empty=\n"
                     "=novalue\n"
                     "noequals\n"
                     "\n\n c = 1 \n"
                     "c=2")
                     .ReadDictionary();
  EXPECT_EQ(entries.at("a"), "第一行\n第二行");
  EXPECT_EQ(entries.at("b"), "x=y");
  EXPECT_EQ(entries.at("c"), "2");
  EXPECT_FALSE(entries.contains("empty"));
  EXPECT_FALSE(entries.contains(""));
  EXPECT_FALSE(entries.contains("noequals"));
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Prefs::Install(store.get()); }
  void TearDown() override {
    engine::Prefs::Install(nullptr);
    engine::Clock::UseReal();
  }
  // Text is set while the object is inactive, so it is in place when the manager becomes active.
  LocalizationManager* Make(std::string text) {
    auto* object = engine::GameObject::Create("localization");
    object->SetActive(false);
    auto* manager = object->AddComponent<LocalizationManager>();
    manager->Text = {"zhhans", std::move(text)};
    object->SetActive(true);
    return manager;
  }
  engine::Engine engine;
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
};

TEST_F(LocalizationTest, MissingKeysAnswerWithThemselves) {
  auto* texts = Make("hello=你好\nqrmb_5={0}天{1}小时\n");
  engine::LogCapture log;
  EXPECT_EQ(texts->GetString("hello"), "你好");
  EXPECT_EQ(texts->GetString("nope"), "nope");
  EXPECT_TRUE(log.Contains("can not find key in zhhans.txt, key : nope"));
  // Exactly one day still counts as 24 hours; the day appears beyond that: 90000 s is 86400 +
  // 3600, so 1 day and 1 hour. Incomplete hours are dropped, so 3599 s gives 0.
  EXPECT_EQ(TimeUtils::GetDayCountDownTime(86400), "0天24小时");
  EXPECT_EQ(TimeUtils::GetDayCountDownTime(90000), "1天1小时");
  EXPECT_EQ(TimeUtils::GetDayCountDownTime(3599), "0天0小时");
}

TEST_F(LocalizationTest, StoredTextReplacesBuiltInEvenWhenEmpty) {
  // Stored before the manager is made, since that is when it chooses between stored and built-in
  // text. An empty stored text counts as present, so "hello" has no entry and answers with itself.
  engine::Prefs::SetString("zhhans", "");
  auto* texts = Make("hello=你好\n");
  EXPECT_EQ(texts->GetString("hello"), "hello");
  texts->RefreshDic("hello=您好");
  EXPECT_EQ(texts->GetString("hello"), "您好");
}

// The clock stands five seconds after midnight. Midnight itself is still today, and one tick
// earlier is yesterday, so the calendar date decides and not the time elapsed.
TEST(TimeUtils, DailyFirstMeansAnEarlierDay) {
  engine::Engine engine;
  engine::Clock::SetVirtual(engine::DateTime::FromParts(2026, 12, 23, 0, 0, 5));
  auto now = engine::Clock::Now();
  EXPECT_FALSE(TimeUtils::IsDailyFirst(now.Ticks));
  EXPECT_FALSE(TimeUtils::IsDailyFirst(now.Date().Ticks));
  EXPECT_TRUE(TimeUtils::IsDailyFirst(now.Date().Ticks - 1));
  engine::Clock::UseReal();
}

}  // namespace
