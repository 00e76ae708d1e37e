#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik::engine {

// A program started by the tools or the tests: its arguments and environment are prepared
// before it starts, so that a parent with threads starts it safely; its standard streams go to
// pipes, files or the parent's own; it is waited for with a time-out and stopped by its id.
class ChildProcess {
 public:
  enum class EStream {
    Inherit,  // the parent's own stream (a test's output)
    Pipe,     // read (or, for the input, written) through this object; the error stream's
              // pipe is the output's, so both read as one text
    File,     // appended to the file named in the options
    Null,     // /dev/null
  };

  struct Options {
    // The program, then its arguments. A program named without a slash is looked up in PATH.
    std::vector<std::string> Arguments = {};
    // NAME=VALUE settings that add to or replace the parent's environment.
    std::vector<std::string> Environment = {};
    EStream Input = EStream::Inherit;  // Pipe or Inherit or Null
    EStream Output = EStream::Pipe;
    EStream Error = EStream::Inherit;
    std::filesystem::path OutputFile = {};
    std::filesystem::path ErrorFile = {};  // the same path as OutputFile shares one file
    // The child is told to stop (SIGTERM) by the system when the parent dies first.
    bool StopWithParent = false;
  };

  explicit ChildProcess(const Options& options);
  // A program with its output on the pipe and its error stream in the parent's.
  explicit ChildProcess(std::vector<std::string> arguments);
  // Kills a child that still runs (SIGKILL) and collects it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return _pid > 0 || _exitCode.has_value(); }
  // Why it did not start.
  const std::string& StartError() const { return _startError; }
  pid_t Id() const { return _pid; }
  bool Running() const { return _pid > 0; }

  // Writes to the input pipe; false when the child no longer reads it.
  bool Write(std::string_view text);
  void CloseInput();

  // The next whole line of output, without its line break; none when none comes in time or
  // the output has ended.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // The rest of the first output line that starts with `prefix`; the lines before it are read.
  std::optional<std::string> WaitForLine(std::string_view prefix,
                                         std::chrono::milliseconds timeout);
  // Everything the child has written to the output pipe so far, after reading for up to
  // `timeout` more (until the output ends).
  std::string Output(std::chrono::milliseconds timeout = std::chrono::milliseconds(0));

  void Signal(int signal);
  // The exit code, or 128 + the number of the signal that ended it; none when it still runs
  // after `timeout`. The output pipe is read meanwhile, so a talkative child cannot block.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  // SIGTERM, then SIGKILL when it has not ended after `grace`; the exit code.
  int Stop(std::chrono::milliseconds grace);

 private:
  // Reads what arrives within `timeout`; false when nothing came or the output has ended.
  bool ReadSome(std::chrono::milliseconds timeout);

  pid_t _pid = -1;
  int _input = -1;
  int _output = -1;
  std::string _startError;
  std::string _read;      // everything read from the output pipe
  size_t _lineStart = 0;  // where the next unread line starts in _read
  std::optional<int> _exitCode;
};

// Runs a program to its end with `input` on its input pipe (when Input is Pipe): its exit code
// (-1 when it could not start or outlived the time-out and was killed) and its output.
struct ProgramResult {
  int ExitCode = -1;
  std::string Output;
};
ProgramResult RunProgram(const ChildProcess::Options& options,
                         std::chrono::milliseconds timeout = std::chrono::seconds(120),
                         std::string_view input = {});

}  // namespace zorvik::engine
