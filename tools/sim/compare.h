#pragma once

#include <filesystem>
#include <vector>

namespace zorvik::tools::sim {

struct CompareOptions {
  std::vector<std::filesystem::path> Runs;  // the --out folders of finished runs
  std::filesystem::path Out;                // the report, one HTML file
  bool Force = false;                       // replace an existing report
};

// Writes the report of scripts/sim_compare. The exit code: 0, 1 when the report was not
// written, 2 for bad options.
int CompareRuns(const CompareOptions& options);

}  // namespace zorvik::tools::sim
