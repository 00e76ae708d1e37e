// What a save and a load of the player record cost on a realistic record (a full grid, 50 money
// records, an entry per task, every activity filled) against the SQLite file store, and what
// building every table from the content folder costs.
// A save's floor is the least work that stores the same bytes: the record's JSON text already
// written, AES-256-ECB over it, Base64 and one upsert into a SQLite table in WAL mode, with
// buffers reused. BM_SaveAgainstFloor runs both in turn and reports the ratio.
// Aims: a save at most 1.5x its floor at 50, 500 and 5,000 money records (so it grows with the
// record, no faster); LoadPlayerData no slower than before (about 80 us on this machine).

#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <sqlite3.h>

#include <chrono>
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
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/all_tables.h"
#include "game/rules/tables/table_manager.h"

namespace {

using namespace zorvik;

// The game's data on a file store in a temporary folder, removed afterwards.
class SaveLoadWorld {
 public:
  explicit SaveLoadWorld(int moneyRecords = 50)
      : _store(engine::DateTime::FromParts(2024, 3, 10, 10, 0, 0)) {
    Manager = engine::GameObject::Create("data")->AddComponent<DataManager>();
    Manager->Init();
    Fill(*Manager->PlayerData(), moneyRecords);
    Manager->SavePlayerData();
  }

  DataManager* Manager = nullptr;
  const std::filesystem::path& Folder() const { return _store.Folder(); }

 private:
  static void Fill(PlayerData& player, int moneyRecords) {
    for (int cell = 0; cell < 12; ++cell)
      player.ItemDatas.push_back({cell,
                                  {cell, cell % 5 == 4 ? ItemType::Bag : ItemType::Item,
                                   cell % 5 == 4 ? 0 : 20 + cell, 0}});
    for (int i = 0; i < moneyRecords; ++i)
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

// The floor of a save, on OpenSSL and SQLite directly: cipher contexts made once, buffers
// reused, the text bound without a copy into a statement prepared once.
class SaveFloor {
 public:
  explicit SaveFloor(const std::filesystem::path& file) {
    _context = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(_context, EVP_aes_256_ecb(), nullptr,
                       reinterpret_cast<const unsigned char*>(ZORVIK_SAVE_KEY), nullptr);
    sqlite3_open(file.c_str(), &_db);
    sqlite3_exec(_db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(_db,
                       "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &_put, nullptr);
  }
  ~SaveFloor() {
    sqlite3_finalize(_put);
    sqlite3_close(_db);
    EVP_CIPHER_CTX_free(_context);
  }

  bool Save(const std::string& json) {
    EVP_EncryptInit_ex(_context, nullptr, nullptr, nullptr, nullptr);
    _cipher.resize(json.size() + 16);
    auto* bytes = reinterpret_cast<unsigned char*>(_cipher.data());
    int written = 0, final = 0;
    EVP_EncryptUpdate(_context, bytes, &written,
                      reinterpret_cast<const unsigned char*>(json.data()),
                      static_cast<int>(json.size()));
    EVP_EncryptFinal_ex(_context, bytes + written, &final);
    _cipher.resize(static_cast<size_t>(written + final));
    _text.resize((_cipher.size() + 2) / 3 * 4 + 1);
    int encoded = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(_text.data()),
                                  reinterpret_cast<const unsigned char*>(_cipher.data()),
                                  static_cast<int>(_cipher.size()));
    _text.resize(static_cast<size_t>(encoded));
    sqlite3_bind_text(_put, 1, "Player_Zorvik", -1, SQLITE_STATIC);
    sqlite3_bind_text64(_put, 2, _text.data(), _text.size(), SQLITE_STATIC, SQLITE_UTF8);
    bool done = sqlite3_step(_put) == SQLITE_DONE;
    sqlite3_reset(_put);
    return done;
  }
  const std::string& Text() const { return _text; }

 private:
  EVP_CIPHER_CTX* _context = nullptr;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _put = nullptr;
  std::string _cipher, _text;
};

// The save and its floor in turn, each iteration timing both; the time shown is the save's.
void BM_SaveAgainstFloor(benchmark::State& state) {
  SaveLoadWorld world(static_cast<int>(state.range(0)));
  SaveFloor floor(world.Folder() / "floor.db");
  world.Manager->SavePlayerData();  // the clock stands still: every save writes these bytes
  std::string json = engine::ToJson(*world.Manager->PlayerData());
  floor.Save(json);
  if (floor.Text() != engine::Prefs::GetString(DataManager::PlayerKey)) {
    state.SkipWithError("the floor does not store the bytes the save stores");
    return;
  }
  using Clock = std::chrono::steady_clock;
  double saveSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(world.Manager->SavePlayerData());
    auto saved = Clock::now();
    benchmark::DoNotOptimize(floor.Save(json));
    auto floored = Clock::now();
    double save = std::chrono::duration<double>(saved - start).count();
    saveSeconds += save;
    floorSeconds += std::chrono::duration<double>(floored - saved).count();
    state.SetIterationTime(save);
  }
  state.counters["floor_us"] = floorSeconds * 1e6 / static_cast<double>(state.iterations());
  state.counters["ratio"] = saveSeconds / floorSeconds;
  state.counters["json_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_SaveAgainstFloor)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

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
// Written over the last text, as a save does.
void BM_PlayerRecordToJson(benchmark::State& state) {
  SaveLoadWorld world(static_cast<int>(state.range(0)));
  std::string text;
  for (auto _ : state) {
    engine::WriteJson(*world.Manager->PlayerData(), text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlayerRecordToJson)
    ->Arg(50)
    ->Arg(5000)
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
