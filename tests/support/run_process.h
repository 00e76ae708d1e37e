#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/process/child_process.h"

namespace zorvik::testing {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
};

// Runs one of our binaries to its end with `input` on its standard input and collects its
// standard output; its error stream goes to the test's output. A run that outlives the time-out
// is killed and reads as exit code -1.
inline ProcessResult RunProcess(const std::vector<std::string>& arguments,
                                const std::string& input = "",
                                std::chrono::seconds timeout = std::chrono::seconds(120)) {
  using Stream = engine::ChildProcess::EStream;
  auto result = engine::RunProgram({.Arguments = arguments, .Input = Stream::Pipe}, timeout, input);
  return {result.ExitCode, result.Output};
}

}  // namespace zorvik::testing
