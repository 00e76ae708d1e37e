// What the headless commands of the zorvik binary cost as whole processes (started, loaded, run
// and ended), each beside the floor of a start: a trivial C++ program, run in turn with it so
// both see the same machine. The time shown is the command's mean; the counters give the medians
// of the command and of the floor, and their ratio.
// Aim: `zorvik tables check` at most 2x the floor.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/median.h"

extern char** environ;

namespace {

using zorvik::bench::Median;

const std::string Binaries = ZORVIK_BINARY_DIR;

// Runs a program to its end with no input and its output dropped; the wall time in seconds, or a
// negative number when it could not be started or failed.
double RunSeconds(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void CommandAgainstFloor(benchmark::State& state, std::vector<std::string> command) {
  const std::vector<std::string> floor = {Binaries + "/startup_floor"};
  std::vector<double> commandRuns, floorRuns;
  for (auto _ : state) {
    double floorRun = RunSeconds(floor);
    double commandRun = RunSeconds(command);
    if (floorRun < 0 || commandRun < 0) {
      state.SkipWithError("a program did not start or did not end well");
      return;
    }
    floorRuns.push_back(floorRun);
    commandRuns.push_back(commandRun);
    state.SetIterationTime(commandRun);
  }
  double commandMedian = Median(commandRuns), floorMedian = Median(floorRuns);
  state.counters["median_ms"] = commandMedian * 1e3;
  state.counters["floor_median_ms"] = floorMedian * 1e3;
  state.counters["ratio"] = commandMedian / floorMedian;
}

// A fresh data folder for the commands that keep records, removed at the end.
class DataFolder {
 public:
  DataFolder() {
    std::random_device seed;
    _path = std::filesystem::temp_directory_path() / ("zorvik-start-" + std::to_string(seed()));
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  std::string Path() const { return _path.string(); }

 private:
  std::filesystem::path _path;
};

void BM_ZorvikHelp(benchmark::State& state) {
  CommandAgainstFloor(state, {Binaries + "/zorvik", "--help"});
}

void BM_TablesCheck(benchmark::State& state) {
  CommandAgainstFloor(state, {Binaries + "/zorvik", "tables", "check"});
}

void BM_SaveDump(benchmark::State& state) {
  DataFolder data;
  CommandAgainstFloor(state, {Binaries + "/zorvik", "save", "dump", "--data-dir", data.Path()});
}

// The driver with no commands: it starts the game offline and ends at the end of its input.
void BM_DriveWithoutCommands(benchmark::State& state) {
  DataFolder data;
  CommandAgainstFloor(state,
                      {Binaries + "/zorvik", "drive", "--no-server", "--data-dir", data.Path()});
}

}  // namespace

BENCHMARK(BM_ZorvikHelp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_TablesCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_SaveDump)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DriveWithoutCommands)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
