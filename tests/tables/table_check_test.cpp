/*
 * Runs the table checks on the shipped content sets and on small folders written into a TempDir,
 * then compares the problem texts that come back. CheckTableFolder looks at the tables of one
 * folder, while CheckContentFolder also reports a folder that has no tables or no settings table.
 * Has searches the returned list for a fragment, so most expectations name just the telling part
 * of a message. The tests share one table store, TableManager::allDics(), and those that call
 * CheckTableFolder on written tables clear it before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "game/rules/tables/table_check.h"
#include "game/rules/tables/table_manager.h"
#include "support/temp_dir.h"

using namespace zorvik;

namespace {

// Matches a substring of any one problem. An empty list gives false, so the EXPECT_FALSE checks
// also hold when nothing at all was reported.
bool Has(const std::vector<std::string>& problems, const std::string& fragment) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](auto& p) { return p.find(fragment) != std::string::npos; });
}

TEST(TableCheck, ShippedContentSetsAreSound) {
  for (const char* set : {"Config", "Config_Audit"}) {
    auto problems = CheckContentFolder(std::filesystem::path(ZORVIK_SOURCE_DIR) / "content" / set);
    // The message after << is built only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << set << ": " << problems.front();
  }
}

TEST(TableCheck, ReportsEveryKindOfProblem) {
  zorvik::testing::TempDir dir;
  dir.Write("Set/Config.json", R"([{"key":"MaxEnergy","value":"100"}])");
  // The text stops after 11 characters, so the parser fails at column 12, one past the last one.
  dir.Write("Set/Hero.json", R"([{"Level":1)");
  dir.Write("Set/Dragon.json", "[]");
  dir.Write("Set/Enemy.json", "[]");
  dir.Write("Set/Enemy.txt", "[]");
  dir.Write("Set/zhhans.txt", "a=b");
  // A planted entry shows whether the check touches the store the game reads from. Only its key is
  // looked up later, so a null value is enough.
  TableManager::allDics()["KeepMe"] = nullptr;
  std::string set = (dir.Path() / "Set").string();
  auto problems = CheckTableFolder(set);
  EXPECT_TRUE(Has(problems, set + "/Hero.json:1:12: not valid JSON"));
  EXPECT_TRUE(Has(problems, set + "/Dragon.json: the game has no table DragonTbl"));
  EXPECT_TRUE(Has(problems, set + "/Enemy.txt: the table Enemy is read from Enemy.json already"));
  EXPECT_TRUE(Has(problems, set + "/Config.json: no setting CreateEnergyTime"));
  EXPECT_TRUE(Has(problems, "no setting LevelUpExp_7"));
  EXPECT_FALSE(Has(problems, "MaxEnergy"));
  EXPECT_FALSE(Has(problems, "zhhans"));
  EXPECT_TRUE(TableManager::allDics().contains("KeepMe"));  // the live store is left as it was
  TableManager::allDics().clear();
}

// A problem in a large table is one line that points at its place: never the file itself.
TEST(TableCheck, ProblemsPointAtTheirLineAndColumn) {
  std::string rows = "[\n";
  for (int level = 1; level <= 200; ++level)
    rows += R"(  {"Level": )" + std::to_string(level) + R"(, "Name": "草原射手", "Attack": 20},)" +
            "\n";
  struct Case {
    std::string Text;
    std::string Where;  // FILE:LINE:COLUMN and the problem
    std::string Excerpt;
  };
  for (const Case& c : {
           // A stray comma before the closing bracket of the array.
           Case{rows + "]\n", "Hero.json:202:1: not valid JSON", "]"},
           // A stray comma inside a row, at line 151 (the 150th row).
           Case{rows.substr(0, rows.find(R"({"Level": 150,)")) + R"({"Level": 150,, "Attack": 3}])",
                "Hero.json:151:17: not valid JSON", R"({"Level": 150,, "Attack": 3}])"},
           Case{R"([{"Level": 1},)"
                "\n"
                R"(  {"Level": "two"}])",
                "Hero.json:2:4: row 2: Level does not read as its column's type",
                R"({"Level": "two"}])"},
           Case{R"({"Level": 1})", "Hero.json:1:1: not a JSON array of rows", R"({"Level": 1})"},
       }) {
    zorvik::testing::TempDir dir;
    dir.Write("Set/Hero.json", c.Text);
    auto problems = CheckTableFolder(dir.Path() / "Set");
    // Exactly one problem is expected although the folder has no Config.json: CheckTableFolder
    // does not count that as a problem. The assertion also guards the front() below.
    ASSERT_EQ(problems.size(), 1u) << c.Where;
    const std::string& problem = problems.front();
    // rfind with position 0 can match only at the start, so this tests for a prefix without
    // searching the rest.
    EXPECT_EQ(problem.rfind((dir.Path() / "Set" / c.Where).string(), 0), 0u) << problem;
    EXPECT_TRUE(problem.ends_with(": " + c.Excerpt)) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    EXPECT_LT(problem.size(), 300u) << problem;
  }
  TableManager::allDics().clear();
}

TEST(TableCheck, SettingsTheGameReadsAsNumbersMustBeNumbers) {
  zorvik::testing::TempDir dir;
  // Each value probes one rule: empty text, a whole number too large for the setting, a number
  // that is not finite, and a fraction where a whole number is wanted. Spaces around 100 are
  // accepted, and RouletteAdCountList may hold text.
  dir.Write("Set/Config.json", R"([{"key":"NewPlayerEnergy","value":""},
    {"key":"MaxLv","value":"99999999999"}, {"key":"minScale","value":"inf"},
    {"key":"LevelRewardMax","value":"12.5"}, {"key":"MaxEnergy","value":" 100 "},
    {"key":"maxScale","value":"1.5"}, {"key":"RouletteAdCountList","value":"x"}])");
  auto problems = CheckTableFolder(dir.Path() / "Set");
  EXPECT_TRUE(Has(problems, "the setting NewPlayerEnergy is '', not a whole number"));
  EXPECT_TRUE(Has(problems, "the setting MaxLv is '99999999999'"));
  EXPECT_TRUE(Has(problems, "the setting minScale is 'inf', not a finite number"));
  EXPECT_TRUE(Has(problems, "the setting LevelRewardMax is '12.5'"));
  // Values the game reads well, and settings left to their defaults, are no problem.
  EXPECT_FALSE(Has(problems, "setting MaxEnergy"));
  EXPECT_FALSE(Has(problems, "setting maxScale"));
  EXPECT_FALSE(Has(problems, "setting RouletteAdCountList"));
  EXPECT_FALSE(Has(problems, "FlyRedPocketCD"));
  TableManager::allDics().clear();
}

TEST(TableCheck, AMissingOrEmptyFolderSaysWhatWasLookedForWhere) {
  auto problems = CheckTableFolder("/nonexistent/zorvik/Config");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(
      problems[0],
      "no table folder /nonexistent/zorvik/Config: /nonexistent/zorvik/Config does not exist");
  zorvik::testing::TempDir dir;
  dir.Write("Set/notes.md", "not a table");
  problems = CheckContentFolder(dir.Path() / "Set");
  EXPECT_TRUE(
      Has(problems, "no tables in " + (dir.Path() / "Set").string() + ": looked for *.json"));
  EXPECT_TRUE(Has(problems, "no settings table in " + (dir.Path() / "Set").string() +
                                ": looked for " + (dir.Path() / "Set" / "Config.json").string()));
}

}  // namespace
