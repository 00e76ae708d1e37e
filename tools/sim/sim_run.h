#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zorvik::tools::sim {

struct RunOptions {
  int Players = 10;  // of each policy
  double HoursPerDay = 1;
  int Days = 1;
  std::vector<std::string> PolicyNames;  // empty: every policy
  uint32_t Seed = 1;
  int Jobs = 1;
  std::string Server;
  std::string Content;
  std::filesystem::path Out;
  double RevenuePerThousandVideos = 40;
  bool KeepRecords = false;  // leave each player's records under OUT/records
  bool Plots = true;
  bool Check = false;  // an aim that fails fails the run
  bool Force = false;  // clear an earlier run's files from OUT
};

// The exit codes of `zorvik sim`.
constexpr int kSimOk = 0;
constexpr int kSimPlayerFailed = 1;
constexpr int kSimBadOptions = 2;
constexpr int kSimAimMissed = 3;  // with --check

// A script of the program's data folder (engine/install_layout.h).
std::filesystem::path SimScript(const std::string& name);

// Plays every player as a child process of this program (at most Jobs at once), then writes
// OUT/summary.json and the plots. OUT/run.json, written first, says what was run.
int RunSimulation(const RunOptions& options);

}  // namespace zorvik::tools::sim
