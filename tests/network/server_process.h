/*
 * Starts a server program as a child process and lets a test read what it prints and how it ends.
 * The constructor ties the child's output to a pipe, and WaitForLine and Wait both pull from that
 * pipe through ReadSome into one growing buffer. A pid of -1 means there is no child to wait for,
 * either because none started or because Wait has already collected it.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace zorvik::testing {

inline std::string ServerBinary() {
  return ZORVIK_BINARY_DIR "/zorvik-server";
}

// A program started by a test with its stdout and stderr on a pipe; stopped (SIGTERM, then
// SIGKILL) when the object goes.
class ChildProgram {
 public:
  explicit ChildProgram(const std::vector<std::string>& arguments) {
    int ends[2];
    // On failure _pid and _out keep their -1, so the other methods return at once. The
    // close-on-exec flag stays off the duplicated descriptors, so the child keeps only its stdout
    // and stderr.
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the pipe would not reach end of file when the child
    // exits.
    close(ends[1]);
    _out = ends[0];
  }
  ~ChildProgram() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      if (!Wait(std::chrono::seconds(5))) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
      }
    }
    if (_out >= 0) close(_out);
  }
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  // The rest of the first output line starting with `prefix`, within the time-out.
  std::optional<std::string> WaitForLine(const std::string& prefix,
                                         std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
      // Rescans the whole buffer, so a line read earlier still matches; an unfinished last line
      // waits for its newline.
      for (size_t start = 0, end; (end = _buffer.find('\n', start)) != std::string::npos;
           start = end + 1) {
        std::string line = _buffer.substr(start, end - start);
        if (line.starts_with(prefix)) return line.substr(prefix.size());
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (!ReadSome(left)) return std::nullopt;
    }
  }

  // Everything the program wrote until it ended (or the time-out passed), and its exit code.
  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (_pid > 0) {
      ReadSome(std::chrono::milliseconds(10));
      int status = 0;
      if (waitpid(_pid, &status, WNOHANG) == _pid) {
        // Clearing the pid keeps the destructor from signalling a process that is already reaped.
        _pid = -1;
        while (ReadSome(std::chrono::milliseconds(0))) {
        }
        // Death by signal follows the shell convention: SIGTERM, 15, gives 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    }
    return std::nullopt;
  }

  const std::string& Output() const { return _buffer; }

 private:
  bool ReadSome(std::chrono::milliseconds timeout) {
    if (_out < 0) return false;
    pollfd ready{_out, POLLIN, 0};
    // Clamped because poll takes a negative time-out as no limit.
    if (poll(&ready, 1, static_cast<int>(std::max<int64_t>(0, timeout.count()))) <= 0) return false;
    char chunk[4096];
    ssize_t got = read(_out, chunk, sizeof chunk);
    if (got <= 0) return false;
    _buffer.append(chunk, static_cast<size_t>(got));
    return true;
  }

  pid_t _pid = -1;
  int _out = -1;
  std::string _buffer;
};

}  // namespace zorvik::testing
