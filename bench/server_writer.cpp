// What one video report costs on the game server's SQLite store when it goes through the
// store's writer thread, as every report does, beside its floor: the store's same statements
// committed on the caller's own thread. The difference is the hand-over to the writer and back,
// which BM_ThreadRoundTrip measures alone (a task handed to a sleeping thread and answered).
// With few reports in flight, each report pays that round trip on top of its commit; this
// benchmark shows how the two compare on the machine it runs on.

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "server/sqlite_db.h"
#include "server/sqlite_store.h"
#include "server/store_schema.h"

namespace {

using namespace zorvik::server;
using Clock = std::chrono::steady_clock;

const std::string kAdInfo(600, 'x');

std::filesystem::path TempFolder() {
  std::random_device seed;
  auto folder =
      std::filesystem::temp_directory_path() / ("zorvik-bench-writer-" + std::to_string(seed()));
  std::filesystem::create_directories(folder);
  return folder;
}

// The store's own statements of a report, committed on a connection of the caller's own.
class OwnThreadReports {
 public:
  explicit OwnThreadReports(const std::filesystem::path& path) : _db(path.string()) {
    MigrateSchema(_db, StoreCreation::CreateWhenMissing);
    _db.Exec("INSERT INTO players(id, guid, created_ms) VALUES(1, 'floor', 0)");
  }
  void Record(int64_t nowMs) {
    SqliteTransaction transaction(_db);
    benchmark::DoNotOptimize(WriteAdReport(_db, 1, 1, kAdInfo, "", nowMs, 0));
    transaction.Commit();
  }

 private:
  SqliteDb _db;
};

void BM_ReportAgainstOwnThread(benchmark::State& state) {
  auto folder = TempFolder();
  {
    SqliteStore store((folder / "store.db").string(), StoreCreation::CreateWhenMissing);
    int64_t player = store.FindOrCreatePlayer("bench", 0).Id;
    OwnThreadReports floor(folder / "floor.db");
    double storeSeconds = 0, floorSeconds = 0;
    int64_t now = 0;
    for (auto _ : state) {
      ++now;
      auto start = Clock::now();
      benchmark::DoNotOptimize(store.RecordAdReport(player, 1, kAdInfo, "", now, 0));
      auto stored = Clock::now();
      floor.Record(now);
      auto floored = Clock::now();
      storeSeconds += std::chrono::duration<double>(stored - start).count();
      floorSeconds += std::chrono::duration<double>(floored - stored).count();
    }
    double reports = static_cast<double>(state.iterations());
    state.counters["store_us"] = storeSeconds / reports * 1e6;
    state.counters["own_thread_us"] = floorSeconds / reports * 1e6;
    state.counters["ratio"] = storeSeconds / floorSeconds;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_ReportAgainstOwnThread)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A task handed to a sleeping thread and its answer awaited, beside the same hand-over with
// both threads on one core (where waking the other thread needs no other CPU).
void ThreadRoundTrip(benchmark::State& state, bool oneCore) {
  cpu_set_t allowed;
  sched_getaffinity(0, sizeof(allowed), &allowed);
  if (oneCore) {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    CPU_SET(sched_getcpu(), &cpus);
    if (sched_setaffinity(0, sizeof(cpus), &cpus) != 0) {
      state.SkipWithError("cannot pin the thread");
      return;
    }
  }
  std::mutex mutex;
  std::condition_variable changed;
  int turn = 0;
  bool stop = false;
  std::thread other([&] {
    std::unique_lock lock(mutex);
    while (true) {
      changed.wait(lock, [&] { return stop || turn == 1; });
      if (stop) return;
      turn = 0;
      changed.notify_all();
    }
  });
  for (auto _ : state) {
    std::unique_lock lock(mutex);
    turn = 1;
    changed.notify_all();
    changed.wait(lock, [&] { return turn == 0; });
  }
  {
    std::lock_guard lock(mutex);
    stop = true;
  }
  changed.notify_all();
  other.join();
  if (oneCore) sched_setaffinity(0, sizeof(allowed), &allowed);
}
void BM_ThreadRoundTrip(benchmark::State& state) {
  ThreadRoundTrip(state, false);
}
void BM_ThreadRoundTripOnOneCore(benchmark::State& state) {
  ThreadRoundTrip(state, true);
}
BENCHMARK(BM_ThreadRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreadRoundTripOnOneCore)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
