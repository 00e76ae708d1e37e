/*
 * Starts programs for the tests with fork and execv and collects what they write, standard output
 * and error together, through one pipe. Spawn does the starting for both ChildProcess, which runs
 * alongside the test, and RunProgram, which runs to the end. ChildProcess moves text from the pipe
 * into _buffer, and WaitForLine shifts the lines it has passed into _consumed, so Output can still
 * return everything. A pid of -1 means there is nothing left to signal or reap.
 */
#include "server/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace zorvik::server::testing {

namespace {

// Returns -1 and leaves readEnd untouched if the pipe or fork fails. A failed execv shows only
// later, as exit code 127.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            int& readEnd) {
  int pipeEnds[2];
  // Close-on-exec drops both pipe ends in the new program; the copies made by dup2 lack the flag
  // and stay open.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    for (const auto& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // _exit skips the exit handlers and stdio buffers copied from the test process.
    _exit(127);
  }
  // While the parent held a write end, its reads would never see end of file.
  close(pipeEnds[1]);
  if (pid < 0) {
    close(pipeEnds[0]);
    return -1;
  }
  readEnd = pipeEnds[0];
  return pid;
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A process killed by SIGKILL (9) gives 137, as in a shell.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) {
  _pid = Spawn(arguments, environment, _stdout);
}

ChildProcess::~ChildProcess() {
  if (_pid > 0) {
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
  }
  if (_stdout >= 0) close(_stdout);
}

std::optional<std::string> ChildProcess::WaitForLine(const std::string& prefix,
                                                     std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    size_t start = 0;
    for (size_t end; (end = _buffer.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = _buffer.substr(start, end - start);
      if (line.starts_with(prefix)) {
        _consumed += _buffer.substr(0, end + 1);
        _buffer.erase(0, end + 1);
        return line.substr(prefix.size());
      }
    }
    // Keeps only the unfinished last line: "a\nlis" leaves "lis" for the next read to complete.
    _consumed += _buffer.substr(0, start);
    _buffer.erase(0, start);
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || _stdout < 0) return std::nullopt;
    pollfd ready{_stdout, POLLIN, 0};
    // Polling first keeps read from blocking past the deadline.
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char chunk[4096];
    ssize_t got = read(_stdout, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    _buffer.append(chunk, static_cast<size_t>(got));
  }
}

void ChildProcess::Signal(int signal) {
  if (_pid > 0) kill(_pid, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  if (_pid <= 0) return std::nullopt;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    int status = 0;
    pid_t done = waitpid(_pid, &status, WNOHANG);
    if (done == _pid) {
      // The status can be collected once; clearing the pid keeps the destructor from signalling a
      // pid that may have been reused.
      _pid = -1;
      return ExitCodeOf(status);
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::string ChildProcess::Output(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (_stdout >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{_stdout, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char chunk[4096];
    ssize_t got = read(_stdout, chunk, sizeof chunk);
    if (got <= 0) break;
    _buffer.append(chunk, static_cast<size_t>(got));
  }
  return _consumed + _buffer;
}

RunResult RunProgram(const std::vector<std::string>& arguments) {
  RunResult result;
  int output = -1;
  pid_t pid = Spawn(arguments, {}, output);
  if (pid < 0) return result;
  char chunk[4096];
  // Drains the pipe before waiting: a child blocked on a full pipe would never exit.
  for (ssize_t got; (got = read(output, chunk, sizeof chunk)) > 0;)
    result.Output.append(chunk, static_cast<size_t>(got));
  close(output);
  int status = 0;
  waitpid(pid, &status, 0);
  result.ExitCode = ExitCodeOf(status);
  return result;
}

std::string ServerBinary() {
  return ZORVIK_BINARY_DIR "/zorvik-server";
}

}  // namespace zorvik::server::testing
