// What the battle costs per frame on a full field (every hero slot filled and firing, a number of
// enemies walking, their bullets in flight), what the same scene costs with an empty field, and
// how fast a real headless battle runs: levels won and lost in turn with a full grid of heroes.
// Aims: one frame of the full field with 100 enemies at most 15 us median, growing at most
// 0.15 us per enemy across 25..400 enemies; the empty field (the frame loop and the scene's
// interface by themselves) at most 2 us; the headless battle at least 1,000 game seconds per
// wall second (counter game_s_per_s).

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/clock.h"
#include "engine/core/engine.h"
#include "engine/host_bridge.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "game/features/battle/battle_manager.h"
#include "game/features/battle/bullet.h"
#include "game/features/battle/bullet_pool.h"
#include "game/features/battle/combat.h"
#include "game/features/battle/enemy.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/enemy_tbl.h"
#include "game/rules/tables/level_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/scenes/battlefield.h"
#include "game/scenes/scenes.h"

namespace {

using namespace zorvik;

constexpr double Frame = 1.0 / 60;

// The game as a launch makes it, in memory: the start scene's managers, the records, and the
// main scene with its battle started at `gameLevel`.
class BattleWorld {
 public:
  explicit BattleWorld(int gameLevel) {
    engine::Prefs::Install(_store.get());
    engine::Log::SetQuiet(true);
    engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 5, 6, 9, 0, 0));
    engine::Random::Seed(3);
    engine::Resources::SetContentRoot(ZORVIK_SOURCE_DIR "/content");
    RegisterScenes(_engine.Scenes());
    _engine.Scenes().Load("start");
    TableManager::Init();
    DataManager::Instance()->Init();
    DataManager::Instance()->PlayerData()->GameLevel = gameLevel;
  }
  ~BattleWorld() {
    TableManager::allDics().clear();
    engine::Clock::UseReal();
    engine::Prefs::Install(nullptr);
    engine::Log::SetQuiet(false);
  }

  BattleManager* StartMain() {
    _engine.Scenes().Load("main");
    _engine.Step(Frame);
    return BattleManager::Instance();
  }

  engine::Engine& Engine() { return _engine; }

 private:
  std::unique_ptr<engine::SettingsStore> _store = engine::SettingsStore::InMemory();
  engine::Engine _engine;
};

template <class Table>
Table& MutableTable() {
  return static_cast<Table&>(*TableManager::allDics().at(Table::ClassName));
}

// `enemies` walking enemies that neither die nor arrive, spread over the field in rows of ten,
// and every slot firing.
BattleManager* FullField(BattleWorld& world, int enemies) {
  for (auto& row : MutableTable<EnemyTbl>().list) {
    row.baseHealth = 1e9f;
    row.moveSpeed = 0;  // they walk in place, so none ever arrives
  }
  auto& levels = MutableTable<LevelTbl>().list;
  LevelConfig row;
  row.id = 1;
  row.wave = 1;
  row.type = 1;
  row.num = enemies;
  row.level = 1;
  levels = {row};
  BattleManager* battle = world.StartMain();
  // The routine sends one every interval.
  world.Engine().RunSeconds(enemies * BattleManager::EnemyIntervalSeconds + 1);
  if (enemies == 0) return battle;
  const int rows = (enemies + 9) / 10;
  int i = 0;
  for (auto& enemy : battle->Enemies()) {
    float x = battle->GetLeftX() + (battle->GetRightX() - battle->GetLeftX()) * (i % 10) / 9.0f;
    float y = battle->GetEndY() +
              (battle->GetStartY() - battle->GetEndY()) * (1 + i / 10) / float(rows + 1);
    enemy->Owner()->SetPosition({x, y, 0});
    ++i;
  }
  for (int slot = 0; slot < BattlefieldLayout::HeroSlotCount; ++slot)
    battle->GenerateHero(slot, 30 + slot);
  world.Engine().RunSeconds(3);  // bullets in flight and exploding
  return battle;
}

void FieldFrame(benchmark::State& state, int enemies) {
  BattleWorld world(1);
  BattleManager* battle = FullField(world, enemies);
  int64_t bullets = 0;
  for (auto _ : state) world.Engine().Step(Frame);
  for (auto& bullet : BulletPool::Instance()->Bullets())
    bullets += bullet && bullet->State() != BulletState::Over;
  state.counters["enemies"] = static_cast<double>(battle->Enemies().size());
  state.counters["bullets_busy"] = static_cast<double>(bullets);
  state.counters["game_s_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * Frame, benchmark::Counter::kIsRate);
}

// Per enemy growth is the slope between the arguments' medians.
void BM_FullFieldFrame(benchmark::State& state) {
  FieldFrame(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FullFieldFrame)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);

// The same scene without enemies or heroes: what the frame loop costs by itself.
void BM_EmptyFieldFrame(benchmark::State& state) {
  FieldFrame(state, 0);
}
BENCHMARK(BM_EmptyFieldFrame)->Unit(benchmark::kMicrosecond);

// The real levels from 20 on with every slot holding a level-25 hero: waves, kills paid and
// saved, victories and defeats, the pauses between levels. One iteration is one game minute.
void BM_HeadlessBattle(benchmark::State& state) {
  BattleWorld world(20);
  BattleManager* battle = world.StartMain();
  for (int slot = 0; slot < BattlefieldLayout::HeroSlotCount; ++slot)
    battle->GenerateHero(slot, 25);
  int startLevel = DataManager::Instance()->PlayerData()->GameLevel;
  for (auto _ : state) world.Engine().RunSeconds(60);
  state.counters["game_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 60, benchmark::Counter::kIsRate);
  state.counters["levels_gained"] = DataManager::Instance()->PlayerData()->GameLevel - startLevel;
}
BENCHMARK(BM_HeadlessBattle)->Unit(benchmark::kMillisecond);

}  // namespace
