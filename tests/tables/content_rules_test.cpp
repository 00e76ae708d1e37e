/*
 * Checks that the content rules report damage to the game's tables. Each fixture test starts from
 * a fresh copy of the shipped Config folder, loads a table as JSON, breaks it, writes it back and
 * looks for the expected message in what CheckContentFolder returns. The last test covers the
 * placeholder reader by itself, without any files.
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
  // The tests edit this copy, so the source tree stays untouched. The copy creates the Config
  // folder itself.
  void SetUp() override {
    std::filesystem::copy(std::filesystem::path(ZORVIK_SOURCE_DIR) / "content" / "Config", Set());
  }
  std::filesystem::path Set() const { return dir.Path() / "Config"; }
  // The parse result is dereferenced unchecked, so the named file must exist and hold valid JSON.
  Json Table(const std::string& name) const {
    std::ifstream in(Set() / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return *engine::ParseJson(text.str());
  }
  void Write(const std::string& name, const Json& rows) const {
    dir.Write("Config/" + name + ".json", engine::DumpJson(rows));
  }
  // Runs the whole check again on each call, so it sees the files as they are now. A fragment is
  // enough, wherever it stands in a problem.
  bool Reports(const std::string& fragment) const {
    auto problems = CheckContentFolder(Set());
    return std::any_of(problems.begin(), problems.end(),
                       [&](auto& p) { return p.find(fragment) != std::string::npos; });
  }
  zorvik::testing::TempDir dir;
};

TEST_F(ContentRulesTest, EachBrokenRuleIsReported) {
  Json heroes = Table("Hero");
  // Messages count rows from 1, so index 2 is reported as row 3; likewise sign[3] below is row 4,
  // whose day should be 4.
  heroes[2].erase("BulletSpeed");
  heroes.erase(heroes.size() - 1);  // no level 72
  Write("Hero", heroes);
  Json waves = Table("Level");
  waves[0]["type"] = 999;
  waves[1]["level"] = 500;
  Write("Level", waves);
  Json tasks = Table("Task");
  tasks[0]["window"] = "ui_nowhere";
  Write("Task", tasks);
  Json sign = Table("Sign");
  sign[3]["day"] = 9;
  Write("Sign", sign);
  std::filesystem::remove(Set() / "Robot.json");
  // Replaces the whole text file. redRecord_1 has no comma, redRecord_2 is gone, and `bad` uses
  // {0} and {2} without {1}.
  dir.Write("Config/zhhans.txt", "redRecord_1=升级奖励\nbad={0}和{2}\n");

  EXPECT_TRUE(Reports("Hero: row 3 has no column BulletSpeed"));
  EXPECT_TRUE(Reports("HeroTbl: 71 rows, expected 72"));
  EXPECT_TRUE(Reports("names enemy type 999, which EnemyTbl does not have"));
  EXPECT_TRUE(Reports("has enemy level 500, which has no HeroTbl row"));
  EXPECT_TRUE(Reports("opens 'ui_nowhere', which is no view of the game"));
  EXPECT_TRUE(Reports("SignTbl: row 4 has day 9, expected 4"));
  EXPECT_TRUE(Reports("the set has no table RobotTbl"));
  EXPECT_TRUE(Reports("redRecord_1 must be a label, a comma and a sprite name"));
  EXPECT_TRUE(Reports("no text redRecord_2"));
  EXPECT_TRUE(Reports("bad skips placeholder {1}"));
}

// A row the store cannot read straight sends the column check back to the text itself.
TEST_F(ContentRulesTest, MissingColumnsAreReportedHoweverTheTableWasRead) {
  Json heroes = Table("Hero");
  heroes[2].erase("BulletSpeed");
  Write("Hero", heroes);
  EXPECT_TRUE(Reports("Hero: row 3 has no column BulletSpeed"));
  // Appends a null row, which is no object. It comes last, so its row number equals the new size,
  // and the report about row 3 must survive it.
  heroes.push_back(nullptr);
  Write("Hero", heroes);
  EXPECT_TRUE(Reports("Hero: row 3 has no column BulletSpeed"));
  EXPECT_TRUE(Reports("Hero: row " + std::to_string(heroes.size()) + " is not an object"));
}

TEST_F(ContentRulesTest, AMissingWaveLevelIsReported) {
  // Leaves out every row with id 17, so the level has no wave at all while its neighbours keep
  // theirs.
  Json waves = Table("Level");
  Json kept = Json::array();
  for (auto& row : waves)
    if (row["id"] != 17) kept.push_back(row);
  Write("Level", kept);
  EXPECT_TRUE(Reports("LevelTbl: no waves for level 17"));
}

// The result is sorted and free of repeats: "{1} {1} {0:0.00}" gives 0 and 1, with the format part
// ignored. Doubled braces are literal text, and {x} has no number.
TEST(Placeholders, AreReadAsTheFormatUsesThem) {
  EXPECT_EQ(PlaceholdersOf("{0}天{1}小时"), (std::vector<int>{0, 1}));
  EXPECT_EQ(PlaceholdersOf("{1} {1} {0:0.00}"), (std::vector<int>{0, 1}));
  EXPECT_EQ(PlaceholdersOf("{{0}} and {x}"), (std::vector<int>{}));
}

}  // namespace
