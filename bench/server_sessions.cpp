// What a session held in the game server's memory costs: the heap a SessionRegistry holds for
// each of many sessions (token, key, the key's AES contexts, the table's node), beside the
// ceiling docs/server.md states. With the registry's cap this bounds the sessions' memory.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "server/session_registry.h"
#include "server/sqlite_store.h"

namespace {

using namespace zorvik::server;

constexpr double kCeilingBytesPerSession = 4096;

size_t HeapInUse() {
  return mallinfo2().uordblks;
}

void BM_MemoryPerSession(benchmark::State& state) {
  const int sessions = static_cast<int>(state.range(0));
  std::random_device seed;
  auto folder =
      std::filesystem::temp_directory_path() / ("zorvik-bench-sessions-" + std::to_string(seed()));
  std::filesystem::create_directories(folder);
  {
    SqliteStore store((folder / "store.db").string(), StoreCreation::CreateWhenMissing);
    std::vector<int64_t> players;
    for (int i = 0; i < sessions; ++i)
      players.push_back(store.FindOrCreatePlayer("bench-" + std::to_string(i), 0).Id);
    for (auto _ : state) {
      state.PauseTiming();
      SessionRegistry registry(store, SessionLimits{.MaxInMemory = static_cast<size_t>(sessions)});
      // The store's page cache grows with it too, up to its own small limit: the figure is an
      // upper bound of the registry's share.
      size_t before = HeapInUse();
      state.ResumeTiming();
      for (int64_t player : players) {
        auto opened = registry.Open(player, 1000);
        benchmark::DoNotOptimize(registry.Find(opened.Token, 1000));
      }
      state.PauseTiming();
      double perSession = static_cast<double>(HeapInUse() - before) / sessions;
      state.counters["bytes_per_session"] = perSession;
      state.counters["ceiling"] = kCeilingBytesPerSession;
      state.counters["ratio"] = perSession / kCeilingBytesPerSession;
      state.ResumeTiming();
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

BENCHMARK(BM_MemoryPerSession)->Arg(10'000)->Iterations(1)->Unit(benchmark::kMillisecond);
