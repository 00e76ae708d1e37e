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
};

// Plays every player as a child process of this program (at most Jobs at once), then writes
// OUT/summary.json and the plots. The exit code: 0, 1 when a player failed, 2 for bad options.
int RunSimulation(const RunOptions& options);

}  // namespace zorvik::tools::sim
