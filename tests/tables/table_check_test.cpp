/*
 * Checks the table checker on whole folders: the two shipped sets must give no problems, and small
 * hand-written sets must give the expected ones. CheckTableFolder returns its findings as texts,
 * which Has searches by fragment. The table store is shared by the whole process, so tests that
 * may leave entries in it clear it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "game/rules/tables/table_check.h"
#include "game/rules/tables/table_manager.h"
#include "support/temp_dir.h"

using namespace zorvik;

namespace {

bool Has(const std::vector<std::string>& problems, const std::string& fragment) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](auto& p) { return p.find(fragment) != std::string::npos; });
}

TEST(TableCheck, ShippedContentSetsAreSound) {
  for (const char* set : {"Config", "Config_Audit"}) {
    auto problems = CheckContentFolder(std::filesystem::path(ZORVIK_SOURCE_DIR) / "content" / set);
    // The message is evaluated only when the expectation fails, so front() is reached only with a
    // non-empty list.
    EXPECT_TRUE(problems.empty()) << set << ": " << problems.front();
  }
}

TEST(TableCheck, ReportsEveryKindOfProblem) {
  zorvik::testing::TempDir dir;
  // Each file stands for one case: Config lacks most settings, Hero is cut off, Dragon has no
  // table class, Enemy comes twice under two extensions, and zhhans is a text file that must be
  // passed over.
  dir.Write("Set/Config.json", R"([{"key":"MaxEnergy","value":"100"}])");
  dir.Write("Set/Hero.json", R"([{"Level":1)");
  dir.Write("Set/Dragon.json", "[]");
  dir.Write("Set/Enemy.json", "[]");
  dir.Write("Set/Enemy.txt", "[]");
  dir.Write("Set/zhhans.txt", "a=b");
  // A marker in the live store, to show that the check neither clears nor replaces it.
  TableManager::allDics()["KeepMe"] = nullptr;
  auto problems = CheckTableFolder(dir.Path() / "Set");
  EXPECT_TRUE(Has(problems, "获取表格出错，生成的json有误 [{\"Level\":1"));
  EXPECT_TRUE(Has(problems, "获取表格出错，请检查是否有该表格DragonTbl ,并生成了相关的类"));
  EXPECT_TRUE(Has(problems, "获取表格出错，字典中已存在表格 Enemy"));
  EXPECT_TRUE(Has(problems, "不存在的配置,key:CreateEnergyTime"));
  EXPECT_TRUE(Has(problems, "不存在的配置,key:LevelUpExp_7"));
  EXPECT_FALSE(Has(problems, "MaxEnergy"));
  EXPECT_FALSE(Has(problems, "zhhans"));
  EXPECT_TRUE(TableManager::allDics().contains("KeepMe"));  // the live store is left as it was
  TableManager::allDics().clear();
}

TEST(TableCheck, SettingsTheGameReadsAsNumbersMustBeNumbers) {
  zorvik::testing::TempDir dir;
  // An empty value, a number beyond 32 bits, an infinity and a fraction where a whole number is
  // due must be reported. Spaces around 100 are accepted.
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
  EXPECT_FALSE(Has(problems, "MaxEnergy"));
  EXPECT_FALSE(Has(problems, "maxScale"));
  // This value is not numeric, yet it is not among the settings checked as numbers.
  EXPECT_FALSE(Has(problems, "RouletteAdCountList"));
  // Absent from the set above, and still not reported as a bad number.
  EXPECT_FALSE(Has(problems, "FlyRedPocketCD"));
  TableManager::allDics().clear();
}

TEST(TableCheck, MissingFolderIsAProblem) {
  // Exactly one problem is expected: the load error stands alone, without a further entry for each
  // setting that could not be found.
  auto problems = CheckTableFolder("/nonexistent/zorvik/Config");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(Has(problems, "加载资源出错"));
}

}  // namespace
