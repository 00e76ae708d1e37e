/*
 * Covers the life of the tables: loading a set from the content root, overriding it with stored
 * copies, refreshing single tables and looking up rows and settings. The fixture writes a normal
 * and an audit set into a temporary folder and installs an in-memory settings store, and each test
 * then calls TableManager::Init itself. What a test changes beforehand, such as the audit flag or
 * a stored copy, therefore decides what is loaded. Errors are checked through LogCapture as well
 * as through results.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "game/rules/tables/all_tables.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "support/fixture_content.h"
#include "support/temp_dir.h"

using namespace zorvik;
using zorvik::engine::LogCapture;

namespace {

class TableStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Install(store.get());
    // Level 1 and, below, MaxEnergy occur twice on purpose, so lookups can show which row wins.
    // "12abc" begins like a number but is none.
    content.Write(
        "Config/Hero.json",
        R"([{"Level":1,"Name":"小兵","Attack":10,"AttackSpeed":0.3},{"Level":2,"Name":"队长","Attack":25},{"Level":1,"Name":"重复"}])");
    content.Write(
        "Config/Config.json",
        R"([{"key":"MaxEnergy","value":"100"},{"key":"minScale","value":"0.6"},{"key":"Bad","value":"12abc"},{"key":"MaxEnergy","value":"5"}])");
    content.Write("Config/Bonus.json", R"([{"day":1},{"day":2},{"day":3}])");
    content.Write("Config/zhhans.txt", "key=value\n");
    content.Write("Config_Audit/Hero.json", R"([{"Level":1,"Name":"审核"}])");
    content.Write("Config_Audit/zhhans_audit.txt", "key=value\n");
    engine::Resources::SetContentRoot(content.Path());
  }
  // Runs before the members are destroyed, so the global settings pointer and content root stop
  // referring to the store and folder while these still exist. Clearing the tables keeps them from
  // reaching the next test.
  void TearDown() override {
    engine::Prefs::Install(nullptr);
    engine::Resources::SetContentRoot(zorvik::testing::FixtureContent);
    TableManager::allDics().clear();
  }

  engine::Engine engine;
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
  zorvik::testing::TempDir content;
};

TEST_F(TableStoreTest, InitLoadsTablesSkippingLocalisationTexts) {
  LogCapture log;
  TableManager::Init();
  // Hero, Config and Bonus; zhhans.txt is passed over without a log line.
  EXPECT_EQ(TableManager::allDics().size(), 3u);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().Text;
  const HeroTbl* heroes = TableManager::GetTable<HeroTbl>();
  ASSERT_NE(heroes, nullptr);
  ASSERT_EQ(heroes->list.size(), 3u);
  EXPECT_FLOAT_EQ(heroes->list[0].AttackSpeed, 0.3f);
  EXPECT_EQ(heroes->list[1].Attack, 25);
  EXPECT_EQ(heroes->list[1].BulletType, 0);              // absent columns keep their zero value
  EXPECT_EQ(TableManager::GetTable<HeroTbl>(), heroes);  // one shared table object
}

TEST_F(TableStoreTest, AuditSetTreatsItsLocalisationTextAsUnknownTable) {
  // The flag must be set before Init, which picks the Config_Audit folder by it.
  auto* sdk = engine::GameObject::Create("sdk")->AddComponent<SDKManager>();
  sdk->SetInAudit(true);
  LogCapture log;
  TableManager::Init();
  // Only the plain zhhans name is passed over. The audit text is tried as a table, fails for want
  // of a class and is logged, while Hero still loads.
  EXPECT_TRUE(log.Contains("获取表格出错，请检查是否有该表格zhhans_auditTbl ,并生成了相关的类"));
  ASSERT_NE(TableManager::GetTable<HeroTbl>(), nullptr);
  EXPECT_EQ(TableManager::GetTable<HeroTbl>()->list[0].Name, "审核");
  // The audit set has no Bonus file, and the loader does not fall back to the normal set for it.
  EXPECT_EQ(TableManager::GetTable<BonusTbl>(), nullptr);
  EXPECT_TRUE(log.Contains("没有该表格的数据 BonusTbl"));
}

TEST_F(TableStoreTest, StoredCopyOverridesOnlyWhenNotEmpty) {
  // Stored copies are keyed by table name without "Tbl". The empty one counts as absent, so Bonus
  // keeps its 3 shipped rows, while the Hero copy replaces all three rows with its one.
  engine::Prefs::SetString("Bonus", "");
  engine::Prefs::SetString("Hero", R"([{"Level":9,"Name":"下载"}])");
  TableManager::Init();
  EXPECT_EQ(TableManager::GetTable<BonusTbl>()->list.size(), 3u);
  ASSERT_EQ(TableManager::GetTable<HeroTbl>()->list.size(), 1u);
  EXPECT_EQ(TableManager::GetTable<HeroTbl>()->list[0].Level, 9);
}

TEST_F(TableStoreTest, BadResourcesAreLoggedAndSkipped) {
  struct Case {
    engine::TextResource resource;
    const char* message;
  };
  // The set has no Enemy table, so the Enemy cases fail on their text and not as duplicates: one
  // is cut off, the other has a string where a number is due. Hero is valid JSON but already
  // loaded.
  Case cases[] = {
      {{"Nothing", "[]"}, "获取表格出错，请检查是否有该表格NothingTbl ,并生成了相关的类"},
      {{"Enemy", "[{\"type\":1,"}, "获取表格出错，生成的json有误 [{\"type\":1,"},
      {{"Enemy", "[{\"type\":\"one\"}]"}, "获取表格出错，生成的json有误"},
      {{"Hero", "[]"}, "获取表格出错，字典中已存在表格 Hero"},
  };
  TableManager::Init();
  for (auto& c : cases) {
    // A new capture for each case, so a message from an earlier case cannot satisfy this one.
    LogCapture log;
    TableManager::GetDataFromJson(c.resource);
    EXPECT_TRUE(log.Contains(c.message)) << c.resource.Name;
  }
  EXPECT_EQ(TableManager::GetTable<HeroTbl>()->list.size(), 3u);  // the first table stays
  // A failed parse must not leave an empty entry behind.
  EXPECT_EQ(TableManager::allDics().count("EnemyTbl"), 0u);
}

TEST_F(TableStoreTest, RefreshReplacesOrAddsAndKeepsOldOnBadText) {
  TableManager::Init();
  // Enemy was not loaded by Init, so this refresh adds it; the Hero refresh below replaces a
  // loaded table, going from 3 rows to 1.
  TableManager::RefreshTbl("Enemy", R"([{"type":3,"isBoss":1}])");
  ASSERT_NE(TableManager::GetTable<EnemyTbl>(), nullptr);
  EXPECT_EQ(TableManager::GetTable<EnemyTbl>()->list[0].isBoss, 1);
  LogCapture log;
  TableManager::RefreshTbl("Enemy", "not json");
  EXPECT_TRUE(log.Contains("获取表格出错，生成的json有误 not json"));
  // The bad text was parsed before anything was replaced, so the row with type 3 is still there.
  EXPECT_EQ(TableManager::GetTable<EnemyTbl>()->list[0].type, 3);
  TableManager::RefreshTbl("Hero", R"([{"Level":7}])");
  EXPECT_EQ(TableManager::GetTable<HeroTbl>()->list.size(), 1u);
}

TEST_F(TableStoreTest, LookupsByKeyPredicateAndPosition) {
  TableManager::Init();
  const HeroConfig* first = TableManager::GetConfig<HeroTbl, HeroConfig>(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name, "小兵");  // the earlier row shadows a duplicated key
  LogCapture log;
  // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
  // between the template arguments.
  EXPECT_EQ((TableManager::GetConfig<HeroTbl, HeroConfig>(50)), nullptr);
  EXPECT_TRUE(log.Contains("没有找到id为50的HeroConfig数据"));
  EXPECT_EQ((TableManager::GetConfig<HeroTbl, HeroConfig>(
                [](const HeroConfig& row) { return row.Attack > 1000; })),
            nullptr);
  EXPECT_TRUE(log.Contains("没有找到匹配的HeroConfig数据"));
  auto none =
      TableManager::GetTable<HeroTbl>()->GetConfigAll([](auto& row) { return row.Level > 5; });
  EXPECT_TRUE(none.empty());

  const BonusTbl* bonus = TableManager::GetTable<BonusTbl>();
  // Positions count from 1, so with three rows 1 to 3 are valid, and 0 and 4 give null.
  EXPECT_EQ(bonus->GetBonusConfig(0), nullptr);
  EXPECT_EQ(bonus->GetBonusConfig(4), nullptr);
  ASSERT_NE(bonus->GetBonusConfig(1), nullptr);
  EXPECT_EQ(bonus->GetBonusConfig(3)->day, 3);
  // BonusTbl has no lookup by key; the call logs and then throws instead of returning null.
  EXPECT_THROW(bonus->GetConfig(1), NotImplementedError);
  EXPECT_TRUE(log.Contains("请在子类中实现查找方法"));
}

TEST_F(TableStoreTest, ConfigReadsTypedValuesWithDefaultsAndErrors) {
  TableManager::Init();
  // The first of the two MaxEnergy rows wins, so the later 5 is not seen.
  EXPECT_EQ(Config::Get<int>("MaxEnergy"), 100);
  EXPECT_FLOAT_EQ(Config::Get<float>("minScale"), 0.6f);
  // MaxLv is not in the table, so the caller's default comes back as given, whichever it is.
  EXPECT_EQ(Config::Get<int>("MaxLv", 73), 73);
  EXPECT_EQ(Config::Get<int>("MaxLv", 999), 999);
  LogCapture log;
  EXPECT_THROW(Config::Get<int>("CreateEnergyTime"), KeyNotFoundError);
  EXPECT_TRUE(log.Contains("不存在的配置,key:CreateEnergyTime"));
  // Empties the capture, so the check for no lines below covers only the two reads of "Bad".
  log.Take();
  EXPECT_THROW(Config::Get<int>("Bad"), FormatError);
  // A default stands in for a missing key only. A value that is present but malformed throws all
  // the same, and "12abc" is not cut down to 12.
  EXPECT_THROW(Config::Get<int>("Bad", 1), FormatError);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Config::Get<std::string>("Bad"), "12abc");
}

}  // namespace
