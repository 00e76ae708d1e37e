/*
 * Checks the options for a comparison of finished simulation runs, then has the sim_compare script
 * write the report. Everything that can be refused is refused before the script starts, each with
 * its own message and kSimBadOptions. After that the script's exit code alone decides between
 * success and 1.
 */
#include "tools/sim/compare.h"

#include <iostream>

#include "engine/process/child_process.h"
#include "tools/sim/sim_run.h"

namespace zorvik::tools::sim {

int CompareRuns(const CompareOptions& options) {
  if (options.Runs.size() < 2) {
    std::cerr << "zorvik sim compare: name two runs or more\n";
    return kSimBadOptions;
  }
  // With an error code the file queries do not throw: a path that cannot be examined counts as
  // false, here as an unfinished run.
  std::error_code error;
  for (const auto& run : options.Runs)
    if (!std::filesystem::is_regular_file(run / "summary.json", error)) {
      std::cerr << "zorvik sim compare: " << run.string()
                << " is no finished run of zorvik sim: looked for "
                << (run / "summary.json").string() << "\n";
      return kSimBadOptions;
    }
  // Tested before --force is looked at, so --force cannot aim the report at a folder.
  if (std::filesystem::is_directory(options.Out, error)) {
    std::cerr << "zorvik sim compare: --out names a file to write, and " << options.Out.string()
              << " is a folder\n";
    return kSimBadOptions;
  }
  if (std::filesystem::exists(options.Out, error) && !options.Force) {
    std::cerr << "zorvik sim compare: " << options.Out.string()
              << " exists; name a new file, or add --force to replace it\n";
    return kSimBadOptions;
  }
  engine::ChildProcess::Options script;
  // The script names Debian's own interpreter, which sees Debian's matplotlib.
  script.Arguments = {SimScript("sim_compare").string(), options.Out.string()};
  // The output comes first and the runs follow in the order the user named them.
  for (const auto& run : options.Runs) script.Arguments.push_back(run.string());
  script.Input = engine::ChildProcess::EStream::Null;
  script.Error = engine::ChildProcess::EStream::Pipe;
  engine::ProgramResult result = engine::RunProgram(script, std::chrono::minutes(5));
  if (result.ExitCode != 0) {
    std::cerr << "zorvik sim compare: the report was not written (python3-matplotlib, "
                 "scripts/setup):\n"
              << result.Output;
    return 1;
  }
  std::cout << "zorvik sim compare: wrote " << options.Out.string() << "\n";
  return kSimOk;
}

}  // namespace zorvik::tools::sim
