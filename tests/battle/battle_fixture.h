#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/core/engine.h"
#include "engine/host_bridge.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "game/features/battle/battle_manager.h"
#include "game/features/battle/bullet_pool.h"
#include "game/features/battle/combat.h"
#include "game/features/battle/enemy.h"
#include "game/features/battle/hero.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/config_tbl.h"
#include "game/rules/tables/enemy_tbl.h"
#include "game/rules/tables/hero_tbl.h"
#include "game/rules/tables/level_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/scenes/battlefield.h"
#include "game/scenes/scenes.h"
#include "game/services/ui/ui_base.h"
#include "game/services/ui/ui_manager.h"
#include "support/fixture_content.h"

namespace zorvik::testing {

// Stands for the message box: it keeps the arguments of every request.
class TipsProbe : public UIBase {
 public:
  void OnEnter(const UIArgs& obj) override { Requests.push_back(obj); }
  std::vector<UIArgs> Requests;
};

// A headless game with an in-memory store, a fixed clock and a seeded random source. It runs
// the start scene's managers and loads the main scene, whose battle starts at the saved game
// level, exactly as a launch does; the view stack is replaced by one that records the message
// box.
class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Install(store.get());
    engine::Host::Install(&host);
    engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 5, 6, 9, 0, 0));
    engine::Random::Seed(11);
    engine::Resources::SetContentRoot(FixtureContent);
    RegisterScenes(engine.Scenes());
    engine.Scenes().Load("start");
    TableManager::Init();
    DataManager::Instance()->Init();
  }

  void TearDown() override {
    TableManager::allDics().clear();
    engine::Clock::UseReal();
    engine::Host::Install(nullptr);
    engine::Prefs::Install(nullptr);
  }

  PlayerData& Player() { return *DataManager::Instance()->PlayerData(); }

  // The record as stored, read back through the save cipher.
  int StoredGameLevel() {
    auto text = DataManager::Instance()->decrypt(store->GetString(DataManager::PlayerKey));
    auto record = text ? engine::FromJson<PlayerData>(*text) : std::nullopt;
    return record ? record->GameLevel : -1;
  }

  // Saves `gameLevel`, loads the main scene and runs its first frame, which starts the level.
  BattleManager* StartMain(int gameLevel) {
    Player().GameLevel = gameLevel;
    DataManager::Instance()->SavePlayerData();
    engine.Scenes().Load("main");
    InstallTipsProbe();
    engine.Step(Frame);
    return BattleManager::Instance();
  }

  template <class Table>
  static Table& MutableTable() {
    auto& tables = TableManager::allDics();
    auto& table = tables[Table::ClassName];
    if (!table) table = std::make_shared<Table>();
    return static_cast<Table&>(*table);
  }

  static void SetConfig(const std::string& key, const std::string& value) {
    auto& rows = MutableTable<ConfigTbl>().list;
    for (auto& row : rows)
      if (row.key == key) {
        row.value = value;
        return;
      }
    rows.push_back({key, value, ""});
  }

  static LevelConfig Row(int id, int wave, int type, int num, int level) {
    LevelConfig row;
    row.id = id;
    row.wave = wave;
    row.type = type;
    row.num = num;
    row.level = level;
    return row;
  }

  static void UseLevels(std::vector<LevelConfig> rows) {
    MutableTable<LevelTbl>().list = std::move(rows);
  }

  static HeroConfig& HeroRow(int level) {
    for (auto& row : MutableTable<HeroTbl>().list)
      if (row.Level == level) return row;
    throw std::out_of_range("no hero row");
  }

  static EnemyConfig& EnemyRow(int type) {
    for (auto& row : MutableTable<EnemyTbl>().list)
      if (row.type == type) return row;
    throw std::out_of_range("no enemy row");
  }

  static int BattlefieldSlots() { return BattlefieldLayout::HeroSlotCount; }

  void PlaceHeroes(int level, int count) {
    for (int i = 0; i < count; ++i) BattleManager::Instance()->GenerateHero(i, level);
  }

  // Runs frames until `done` holds or `seconds` of game time have passed; whether it held.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    for (double t = 0; t < seconds; t += Frame) {
      if (done()) return true;
      engine.Step(Frame);
    }
    return done();
  }

  std::vector<Enemy*> LiveEnemies() {
    std::vector<Enemy*> live;
    auto* battle = BattleManager::Instance();
    for (const auto* pool : {&battle->Enemies(), &battle->Bosses()})
      for (auto& ref : *pool)
        if (ref && ref->State() != EnemyState::Reset) live.push_back(ref.Get());
    return live;
  }

  static constexpr double Frame = 1.0 / 60;

  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
  engine::NullHost host;
  engine::Engine engine;
  TipsProbe* tips = nullptr;

 private:
  void InstallTipsProbe() {
    if (UIManager* scenes = UIManager::Instance()) engine::Destroy(scenes);
    auto* root = engine::GameObject::Create("TestViews");
    root->SetActive(false);
    auto* view = engine::GameObject::Create("ui_tipsView", root);
    view->SetActive(false);
    tips = view->AddComponent<TipsProbe>();
    auto* ui = root->AddComponent<UIManager>();
    ui->AllUI.emplace_back(tips);
    root->SetActive(true);
  }
};

}  // namespace zorvik::testing
