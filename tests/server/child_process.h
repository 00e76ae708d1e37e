#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zorvik::server::testing {

// A program run by a test, its stdout and stderr on a pipe; killed with SIGKILL if still running
// at the end. `environment` holds NAME=VALUE settings added to the test's own.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return _pid > 0; }
  // The rest of the first stdout line that starts with `prefix`.
  std::optional<std::string> WaitForLine(const std::string& prefix,
                                         std::chrono::milliseconds timeout);
  void Signal(int signal);
  // The exit code, or 128 + the signal that ended it; none when it outlives the timeout.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  // Everything read from the pipe so far, plus what is left to read within the timeout.
  std::string Output(std::chrono::milliseconds timeout);

 private:
  pid_t _pid = -1;
  int _stdout = -1;
  std::string _buffer;
  std::string _consumed;
};

// Runs a program to its end and returns its exit code and everything it wrote.
struct RunResult {
  int ExitCode = -1;
  std::string Output;
};
RunResult RunProgram(const std::vector<std::string>& arguments);

std::string ServerBinary();

}  // namespace zorvik::server::testing
