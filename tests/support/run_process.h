#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace zorvik::testing {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
};

// Runs a command line of our own binaries (arguments are test constants, never outside input)
// and collects its standard output.
inline ProcessResult RunProcess(const std::string& commandLine) {
  ProcessResult result;
  FILE* pipe = popen((commandLine + " 2>/dev/null").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t read;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, read);
  int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace zorvik::testing
