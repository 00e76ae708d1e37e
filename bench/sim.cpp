// How fast `zorvik sim` plays: one casual player through a day of its sessions (24 game
// minutes: the start page, the guide, buying, merging, pop-ups, videos and the daily features, a
// local game server of its own), beside its floor, the same game seconds of `zorvik drive` on
// a new record with no input at all (the same game loop, scenes, start-up and server, nothing
// played). Both run as whole processes in turn so they see the same machine; the counters give
// the game seconds per wall second of each (one core each) and their ratio.
// The aim of the whole tool: 100 casual players over 7 days in under 5 minutes on this machine,
// measured once by BM_HundredCasualPlayersForAWeek (its time is the wall time of the run).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/median.h"
#include "engine/process/child_process.h"

namespace {

using zorvik::bench::Median;

const std::string Zorvik = ZORVIK_BINARY_DIR "/zorvik";
constexpr double CasualDaySeconds = 4 * 6 * 60;  // the casual policy's four sessions

std::filesystem::path Scratch(const std::string& name) {
  auto path = std::filesystem::temp_directory_path() / ("zorvik-bench-sim-" + name);
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

// Wall seconds of a run of `arguments` with `input`; negative when it failed.
double Seconds(const std::vector<std::string>& arguments, const std::string& input = "") {
  zorvik::engine::ChildProcess::Options options;
  options.Arguments = arguments;
  options.Input = input.empty() ? zorvik::engine::ChildProcess::EStream::Null
                                : zorvik::engine::ChildProcess::EStream::Pipe;
  options.Output = zorvik::engine::ChildProcess::EStream::Null;
  options.Error = zorvik::engine::ChildProcess::EStream::Null;
  auto start = std::chrono::steady_clock::now();
  auto result = zorvik::engine::RunProgram(options, std::chrono::minutes(30), input);
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return result.ExitCode == 0 ? took.count() : -1;
}

void BM_CasualPlayerDay(benchmark::State& state) {
  auto dir = Scratch("player");
  std::string driveInput = "{\"cmd\":\"click\",\"path\":\"StartPage/StartBtn\"}\n";
  for (double played = 0; played < CasualDaySeconds; played += 360)
    driveInput += "{\"cmd\":\"advance\",\"seconds\":360}\n";
  driveInput += "{\"cmd\":\"quit\"}\n";
  std::vector<double> sim, drive;
  for (auto _ : state) {
    std::filesystem::remove_all(dir / "records");
    double simSeconds =
        Seconds({Zorvik, "sim-player", "--policy", "casual", "--index", "0", "--seed", "1",
                 "--hours", "0.4", "--records", (dir / "records").string(), "--out", dir.string()});
    std::filesystem::remove_all(dir / "drive");
    std::filesystem::create_directories(dir / "drive");
    double driveSeconds = Seconds({Zorvik, "drive", "--data-dir", (dir / "drive").string(),
                                   "--clock", "2027-01-04 08:00:00", "--seed", "1"},
                                  driveInput);
    if (simSeconds < 0 || driveSeconds < 0) {
      state.SkipWithError("zorvik sim-player or zorvik drive failed");
      break;
    }
    state.SetIterationTime(simSeconds);
    sim.push_back(simSeconds);
    drive.push_back(driveSeconds);
  }
  double simMedian = Median(sim), driveMedian = Median(drive);
  state.counters["sim_game_s_per_s"] = simMedian > 0 ? CasualDaySeconds / simMedian : 0;
  state.counters["drive_game_s_per_s"] = driveMedian > 0 ? CasualDaySeconds / driveMedian : 0;
  state.counters["sim_to_drive"] = driveMedian > 0 ? simMedian / driveMedian : 0;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CasualPlayerDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HundredCasualPlayersForAWeek(benchmark::State& state) {
  auto dir = Scratch("week");
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  for (auto _ : state) {
    double seconds = Seconds({Zorvik, "sim", "--players", "100", "--policy", "casual", "--days",
                              "7", "--hours", "24", "--no-plots", "--out", dir.string()});
    if (seconds < 0) {
      state.SkipWithError("zorvik sim failed");
      break;
    }
    state.SetIterationTime(seconds);
    state.counters["wall_s"] = seconds;
    state.counters["aim_s"] = 300;
    state.counters["game_s_per_s_per_core"] = 100 * 7 * CasualDaySeconds / seconds / cores;
  }
  state.counters["cores"] = cores;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HundredCasualPlayersForAWeek)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
