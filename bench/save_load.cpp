// What a save and a load of the player record cost on a realistic record (a full grid, 50 money
// records, an entry per task, every activity filled) against the SQLite file store, and what
// building every table from the content folder costs.
// Aims: SavePlayerData at most 200 us median, LoadPlayerData at most 300 us.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench_store.h"
#include "engine/clock.h"
#include "engine/core/engine.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "game/data/data_manager.h"
#include "game/tables/all_tables.h"
#include "game/tables/table_manager.h"

namespace {

using namespace zorvik;

// The game's data on a file store in a temporary folder, removed afterwards.
class SaveLoadWorld {
 public:
  SaveLoadWorld() : _store(engine::DateTime::FromParts(2024, 3, 10, 10, 0, 0)) {
    Manager = engine::GameObject::Create("data")->AddComponent<DataManager>();
    Manager->Init();
    Fill(*Manager->PlayerData());
    Manager->SavePlayerData();
  }

  DataManager* Manager = nullptr;

 private:
  static void Fill(PlayerData& player) {
    for (int cell = 0; cell < 12; ++cell)
      player.ItemDatas.push_back({cell,
                                  {cell, cell % 5 == 4 ? ItemType::Bag : ItemType::Item,
                                   cell % 5 == 4 ? 0 : 20 + cell, 0}});
    for (int i = 0; i < 50; ++i)
      player.WithDrawData.RedPocketRecordList.emplace_back(123.4f + i, 1 + i % 16);
    player.WithDrawData.WithDrawList = {1, 2, 3};
    player.WithDrawData.WithDrawSignCount = 3;
    for (const auto& row : TableManager::GetTable<TaskTbl>()->list)
      player.TaskData.Tasks.push_back({row.taskId, row.needCount / 2, false});
    for (const auto& row : TableManager::GetTable<WithDrawVideoTbl>()->list)
      player.WithDrawVideoDataList.push_back({row.id, 0.37f, false, row.number});
    for (int i = 0; i < 8; ++i) player.WinPhoneData.DrawCountList.push_back({i, 1});
    for (int level = 5; level <= 40; level += 5)
      player.LevelUpRewardData.RewardRecords.push_back(level);
    player.SignData.SignTimeList = {"2024-03-08", "2024-03-09", "2024-03-10"};
    player.SignData.OnlineRewardGet = {5, 10, 20};
    player.BossRedPocketList = {150, 230, 480};
    player.Money = 987654321;
    player.NickName = "游客54321";
  }

  bench::BenchStore _store;
  engine::Engine _engine;
};

void BM_SavePlayerData(benchmark::State& state) {
  SaveLoadWorld world;
  for (auto _ : state) benchmark::DoNotOptimize(world.Manager->SavePlayerData());
  state.counters["stored_bytes"] =
      static_cast<double>(engine::Prefs::GetString(DataManager::PlayerKey).size());
}
BENCHMARK(BM_SavePlayerData)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// A load as at start-up: read, decrypt, map, the daily refresh and the save that follows.
void BM_LoadPlayerData(benchmark::State& state) {
  SaveLoadWorld world;
  for (auto _ : state) world.Manager->LoadPlayerData();
}
BENCHMARK(BM_LoadPlayerData)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// The parts of a save and a load, to see where the time goes.
void BM_PlayerRecordToJson(benchmark::State& state) {
  SaveLoadWorld world;
  for (auto _ : state) benchmark::DoNotOptimize(engine::ToJson(*world.Manager->PlayerData()));
}
BENCHMARK(BM_PlayerRecordToJson)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_PlayerRecordFromJson(benchmark::State& state) {
  SaveLoadWorld world;
  std::string json = engine::ToJson(*world.Manager->PlayerData());
  for (auto _ : state) benchmark::DoNotOptimize(engine::FromJson<PlayerData>(json));
}
BENCHMARK(BM_PlayerRecordFromJson)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_SaveCipher(benchmark::State& state) {
  SaveLoadWorld world;
  std::string json = engine::ToJson(*world.Manager->PlayerData());
  for (auto _ : state)
    benchmark::DoNotOptimize(world.Manager->decrypt(world.Manager->encrypt(json)));
}
BENCHMARK(BM_SaveCipher)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_StoreWrite(benchmark::State& state) {
  SaveLoadWorld world;
  std::string stored = engine::Prefs::GetString(DataManager::PlayerKey);
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Prefs::SetString(DataManager::PlayerKey, stored));
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_TableManagerInit(benchmark::State& state) {
  auto store = engine::SettingsStore::InMemory();
  engine::Prefs::Install(store.get());
  engine::Resources::SetContentRoot(ZORVIK_SOURCE_DIR "/content");
  for (auto _ : state) TableManager::Init();
  TableManager::allDics().clear();
  engine::Prefs::Install(nullptr);
}
BENCHMARK(BM_TableManagerInit)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
