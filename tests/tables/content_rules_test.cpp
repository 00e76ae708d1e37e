/*
 * Runs the content check on deliberately broken tables and looks for the expected messages. A test
 * gets its own copy of the shipped tables, spoils rows in memory or replaces a table outright,
 * writes the result back and searches the problems found in the whole folder. Edits count only
 * once written, so a write has to come before the expectations that rest on it. Row indexes in the
 * code start at 0, row numbers in the messages at 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/json.h"
#include "game/rules/tables/content_rules.h"
#include "game/rules/tables/table_check.h"
#include "support/temp_dir.h"

using namespace zorvik;
using engine::Json;

namespace {

class ContentRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the recursive option, copy creates Config in the temporary directory and takes only
    // the files directly inside it. Tests can then edit or delete tables without touching the
    // source tree.
    std::filesystem::copy(std::filesystem::path(ZORVIK_SOURCE_DIR) / "content" / "Config", Set());
  }
  std::filesystem::path Set() const { return dir.Path() / "Config"; }
  Json Table(const std::string& name) const {
    std::ifstream in(Set() / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return *engine::ParseJson(text.str());
  }
  void Write(const std::string& name, const Json& rows) const {
    dir.Write("Config/" + name + ".json", engine::DumpJson(rows));
  }
  // The column (from 1, in characters) where row `row` of a table written on one line starts.
  static size_t RowColumn(const Json& rows, size_t row) {
    std::string before = "[";
    for (size_t i = 0; i < row; ++i) before += engine::DumpJson(rows[i]) + ",";
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so a Chinese character of
    // three bytes counts once. For [{"a":1},{"a":2}], nine characters precede row 1, which starts
    // at column 10.
    return 1 + static_cast<size_t>(std::count_if(before.begin(), before.end(), [](char c) {
             return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
           }));
  }
  bool Reports(const std::string& fragment) const {
    auto problems = CheckContentFolder(Set());
    return std::any_of(problems.begin(), problems.end(),
                       [&](auto& p) { return p.find(fragment) != std::string::npos; });
  }
  zorvik::testing::TempDir dir;
};

TEST_F(ContentRulesTest, EachBrokenRuleIsReported) {
  Json heroes = Table("Hero");
  heroes[2].erase("BulletSpeed");
  heroes.erase(heroes.size() - 1);  // no level 72
  Write("Hero", heroes);
  Json waves = Table("Level");
  waves[0]["type"] = 999;
  // Here level is the enemy's level, looked up among the hero rows; the wave's own level is in id.
  waves[1]["level"] = 500;
  Write("Level", waves);
  Json tasks = Table("Task");
  tasks[0]["window"] = "ui_nowhere";
  Write("Task", tasks);
  Json sign = Table("Sign");
  sign[3]["day"] = 9;
  Write("Sign", sign);
  std::filesystem::remove(Set() / "Robot.json");
  // Replaces the whole text file, which is why redRecord_2 is then reported as absent. The
  // reported columns point at the values: redRecord_1= takes 12 characters, giving column 13, and
  // bad= takes 4, giving column 5.
  dir.Write("Config/zhhans.txt", "redRecord_1=升级奖励\nbad={0}和{2}\n");

  EXPECT_TRUE(Reports("Hero.json:1:" + std::to_string(RowColumn(heroes, 2)) +
                      ": row 3 has no column BulletSpeed"));
  EXPECT_TRUE(Reports("HeroTbl: 71 rows, expected 72"));
  EXPECT_TRUE(Reports("names enemy type 999, which EnemyTbl does not have"));
  EXPECT_TRUE(Reports("has enemy level 500, which has no HeroTbl row"));
  EXPECT_TRUE(Reports("opens 'ui_nowhere', which is no view of the game"));
  EXPECT_TRUE(Reports("SignTbl: row 4 has day 9, expected 4"));
  EXPECT_TRUE(Reports("the set has no table RobotTbl"));
  EXPECT_TRUE(
      Reports("zhhans.txt:1:13: redRecord_1 must be a label, a comma and a sprite name: "
              "redRecord_1=升级奖励"));
  EXPECT_TRUE(Reports("zhhans.txt: no text redRecord_2"));
  EXPECT_TRUE(Reports("zhhans.txt:2:5: bad skips placeholder {1}: bad={0}和{2}"));
}

// A row the store cannot read straight sends the column check back to the text itself.
TEST_F(ContentRulesTest, MissingColumnsAreReportedHoweverTheTableWasRead) {
  Json heroes = Table("Hero");
  heroes[2].erase("BulletSpeed");
  Write("Hero", heroes);
  EXPECT_TRUE(Reports("row 3 has no column BulletSpeed"));
  heroes.push_back(nullptr);
  Write("Hero", heroes);
  EXPECT_TRUE(Reports("row 3 has no column BulletSpeed"));
  EXPECT_TRUE(Reports("row " + std::to_string(heroes.size()) + " is not an object"));
}

TEST_F(ContentRulesTest, ListEntriesAndIndexesTheGameWouldMisreadAreReported) {
  Json misc = Table("WinPhoneMisc");
  misc[0]["signPhoneChipStr"] = "10, 8, 6";  // blanks are fine
  Write("WinPhoneMisc", misc);
  Json settings = Table("Config");
  for (auto& row : settings)
    if (row["key"] == "RouletteAdCountList") row["value"] = "3,,5";
  Write("Config", settings);
  // Ids must run 1, 2, 3, so 4 in the third row breaks the sequence. Id 2 lists two condition
  // kinds against one threshold, and its second kind, 4, is not a known one.
  Write("WithDraw",
        *engine::ParseJson(
            R"([{"id":1,"amount":0.3,"actualAmount":0.3,"limitType":"0","limitCount":"0"},)"
            R"({"id":2,"amount":1,"actualAmount":1,"limitType":"1, 4","limitCount":"2"},)"
            R"({"id":4,"amount":2,"actualAmount":2,"limitType":"x","limitCount":"3"}])"));
  // rewardIndex counts from 0 within a round, so 2 right after 0 leaves a gap, as does round 3
  // after round 1. Type 3 is the highest allowed and must pass, while 4 must not.
  Write("WinPhoneTurntableRewards",
        *engine::ParseJson(R"([{"round":1,"rewardIndex":0,"rewardType":1},)"
                           R"({"round":1,"rewardIndex":2,"rewardType":3},)"
                           R"({"round":3,"rewardIndex":0,"rewardType":4}])"));
  Json tasks = Table("Task");
  tasks[1]["preTaskId"] = "nowhere";
  Write("Task", tasks);
  Json levels = Table("LevelUp");
  levels[1]["LevelUpRewardType"] = 3;
  Write("LevelUp", levels);

  EXPECT_FALSE(Reports("signPhoneChipStr"));
  EXPECT_TRUE(Reports(
      R"(the setting RouletteAdCountList "3,,5" has the entry "", which is no whole number)"));
  EXPECT_TRUE(Reports("WithDrawTbl: row 3 has id 4, expected 3"));
  EXPECT_TRUE(Reports(R"(WithDrawTbl: id 2 lists 2 conditions in "1, 4" but 1 thresholds in "2")"));
  EXPECT_TRUE(Reports("WithDrawTbl: id 2 has the condition kind 4, which is none of"));
  EXPECT_TRUE(Reports(R"(WithDrawTbl: id 4 limitType "x" has the entry "x")"));
  EXPECT_TRUE(Reports("WinPhoneTurntableRewardsTbl: round 1 row 2 has rewardIndex 2, expected 1"));
  EXPECT_TRUE(Reports("WinPhoneTurntableRewardsTbl: round 3 follows round 1, expected round 2"));
  EXPECT_TRUE(Reports("follows 'nowhere', which is no task"));
  EXPECT_TRUE(Reports("WinPhoneTurntableRewardsTbl: row 3 has rewardType 4, not one of 1 to 3"));
  EXPECT_FALSE(Reports("WinPhoneTurntableRewardsTbl: row 2 has rewardType"));
  EXPECT_TRUE(Reports("LevelUpTbl: row 2 has LevelUpRewardType 3, not one of 0 to 2"));

  // The list with blanks has to be judged before this overwrites it with a bad entry.
  misc[0]["signPhoneChipStr"] = "10,8x,6";
  Write("WinPhoneMisc", misc);
  EXPECT_TRUE(Reports(R"(WinPhoneMiscTbl: signPhoneChipStr "10,8x,6" has the entry "8x")"));
}

TEST_F(ContentRulesTest, RepeatedIdsDaysOutsideTheEventAndUnorderedMinutesAreReported) {
  Json robots = Table("Robot");
  robots[3]["id"] = robots[1]["id"];
  Write("Robot", robots);
  Json goals = Table("SevenGoal");
  // Only the type is copied, so the pair repeats because the first two shipped rows share a day.
  goals[1]["type"] = goals[0]["type"];
  goals[2]["day"] = 8;
  Write("SevenGoal", goals);
  Json online = Table("SignOnlineReward");
  // Equal minutes already count as out of order. The 15 in the expected message is the shipped
  // value of row 2.
  online[2]["min"] = online[1]["min"];
  Write("SignOnlineReward", online);
  EXPECT_TRUE(Reports("RobotTbl: row 4 repeats the id of an earlier row"));
  EXPECT_TRUE(Reports("SevenGoalTbl: row 2 repeats the day and type of an earlier row"));
  EXPECT_TRUE(Reports("SevenGoalTbl: row 3 has day 8, not a day from 1 to 7"));
  EXPECT_TRUE(Reports("SignOnlineRewardTbl: row 3 has min 15, not above the row before (15)"));
}

TEST_F(ContentRulesTest, AMissingWaveLevelIsReported) {
  Json waves = Table("Level");
  // Keeps all rows but those of level 17, so none of its waves is left however many it has.
  Json kept = Json::array();
  for (auto& row : waves)
    if (row["id"] != 17) kept.push_back(row);
  Write("Level", kept);
  EXPECT_TRUE(Reports("LevelTbl: no waves for level 17"));
}

// The result is sorted without repeats, and a format after the colon is ignored. Doubled braces
// and names yield no placeholder.
TEST(Placeholders, AreReadAsTheFormatUsesThem) {
  EXPECT_EQ(PlaceholdersOf("{0}天{1}小时"), (std::vector<int>{0, 1}));
  EXPECT_EQ(PlaceholdersOf("{1} {1} {0:0.00}"), (std::vector<int>{0, 1}));
  EXPECT_EQ(PlaceholdersOf("{{0}} and {x}"), (std::vector<int>{}));
}

}  // namespace
