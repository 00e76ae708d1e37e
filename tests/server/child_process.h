#pragma once

#include <string>
#include <vector>

#include "engine/process/child_process.h"

namespace zorvik::server::testing {

// A program run by a test with its output and its error stream on one pipe, so that what it
// logs is in the output a failure shows; killed with SIGKILL if still running at the end.
// `environment` holds NAME=VALUE settings added to the test's own.
class ChildProcess : public engine::ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment = {})
      : engine::ChildProcess(Options{.Arguments = arguments,
                                     .Environment = environment,
                                     .Input = EStream::Null,
                                     .Error = EStream::Pipe}) {}
};

// Runs a program to its end and returns its exit code and everything it wrote.
using RunResult = engine::ProgramResult;
inline RunResult RunProgram(const std::vector<std::string>& arguments) {
  return engine::RunProgram({.Arguments = arguments,
                             .Input = engine::ChildProcess::EStream::Null,
                             .Error = engine::ChildProcess::EStream::Pipe});
}

inline std::string ServerBinary() {
  return ZORVIK_BINARY_DIR "/zorvik-server";
}

}  // namespace zorvik::server::testing
