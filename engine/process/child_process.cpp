/*
 * Starts a program with chosen streams, exchanges text with it over pipes and collects its exit
 * code. The constructor prepares descriptors, arguments and environment, then forks; _pid stays
 * positive only while there is a child left to reap. Whatever is read passes through ReadSome into
 * _read, which only grows: ReadLine moves _lineStart along it, and Output returns it whole. Wait
 * reaps the child and keeps its code for later calls, and Stop and RunProgram are built on it.
 */
#include "engine/process/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace zorvik::engine {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The program's path: as given when it holds a slash, else the first match in PATH.
std::string ProgramPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  // With PATH=/a:/b and the program x, /a/x is tried before /b/x. Without a match the name goes
  // back unchanged, and execve decides what becomes of it.
  while (!folders.empty()) {
    size_t end = folders.find(':');
    std::string candidate = std::string(folders.substr(0, end)) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    folders = end == std::string_view::npos ? std::string_view() : folders.substr(end + 1);
  }
  return program;
}

// The parent's environment with `settings` added or put in place of the same names.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& settings) {
  std::vector<std::string> merged;
  auto nameOf = [](std::string_view setting) { return setting.substr(0, setting.find('=')); };
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view current(*entry);
    bool replaced = false;
    // Whole names are compared: a setting A=1 displaces the parent's A=0 but leaves AB=2 alone.
    for (const auto& setting : settings) replaced = replaced || nameOf(setting) == nameOf(current);
    if (!replaced) merged.emplace_back(current);
  }
  merged.insert(merged.end(), settings.begin(), settings.end());
  return merged;
}

// The pointers reach into the strings, so `texts` must outlive them and stay unchanged until
// execve has run. The closing null is the end mark execve needs.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Death by a signal becomes 128 plus its number, as shells report it: SIGKILL, which is 9, gives
// 137.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Each variable turns to -1 as it is closed, so closing it again does nothing instead of hitting a
// number that has been reused since.
void CloseAll(std::initializer_list<int*> fds) {
  for (int* fd : fds)
    if (*fd >= 0) close(std::exchange(*fd, -1));
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> arguments)
    : ChildProcess(Options{.Arguments = std::move(arguments)}) {}

ChildProcess::ChildProcess(const Options& options) {
  if (options.Arguments.empty()) {
    _startError = "no program to start";
    return;
  }
  // Everything the child needs is made here, before the fork: between fork and exec it only
  // calls functions that are safe in the copy of a parent with threads.
  std::vector<std::string> arguments = options.Arguments;
  arguments[0] = ProgramPath(arguments[0]);
  std::vector<std::string> environment = MergedEnvironment(options.Environment);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);

  int inputEnds[2] = {-1, -1}, outputEnds[2] = {-1, -1}, outputFile = -1, errorFile = -1, null = -1;
  auto openFile = [this](const std::filesystem::path& path) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) _startError = path.string() + " cannot be written: " + std::strerror(errno);
    return fd;
  };
  bool ready = true;
  if (options.Input == EStream::Pipe) ready = pipe2(inputEnds, O_CLOEXEC) == 0;
  // One pipe serves both output and error: when both are piped, their texts arrive mixed in _read,
  // in the order written.
  if (ready && (options.Output == EStream::Pipe || options.Error == EStream::Pipe))
    ready = pipe2(outputEnds, O_CLOEXEC) == 0;
  if (!ready) _startError = std::string("no pipe: ") + std::strerror(errno);
  if (ready && options.Output == EStream::File)
    ready = (outputFile = openFile(options.OutputFile)) >= 0;
  if (ready && options.Error == EStream::File) {
    // The same path for both streams is opened once and duplicated, so they share one open file.
    if (options.Output == EStream::File && options.ErrorFile == options.OutputFile)
      errorFile = dup(outputFile);
    else
      errorFile = openFile(options.ErrorFile);
    ready = errorFile >= 0;
  }
  if (ready && (options.Input == EStream::Null || options.Output == EStream::Null ||
                options.Error == EStream::Null))
    ready = (null = open("/dev/null", O_RDWR | O_CLOEXEC)) >= 0;
  if (!ready) {
    // Only a failed dup or /dev/null gets here without a message of its own.
    if (_startError.empty()) _startError = "cannot prepare the child's streams";
    CloseAll({&inputEnds[0], &inputEnds[1], &outputEnds[0], &outputEnds[1], &outputFile, &errorFile,
              &null});
    return;
  }
  // -1 leaves the child the stream it inherits from the parent. Input set to File ends there too,
  // as no file is passed for it.
  auto target = [&](EStream stream, int pipeEnd, int file) {
    switch (stream) {
      case EStream::Pipe:
        return pipeEnd;
      case EStream::File:
        return file;
      case EStream::Null:
        return null;
      default:
        return -1;
    }
  };
  int childInput = target(options.Input, inputEnds[0], -1);
  int childOutput = target(options.Output, outputEnds[1], outputFile);
  int childError = target(options.Error, outputEnds[1], errorFile);
  bool stopWithParent = options.StopWithParent;
  pid_t parent = getpid();

  pid_t pid = fork();
  if (pid == 0) {
    if (stopWithParent) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      // The parent may have died before prctl took effect, and then no signal would ever come. A
      // changed parent id reveals that.
      if (getppid() != parent) _exit(126);
    }
    if ((childInput >= 0 && dup2(childInput, STDIN_FILENO) < 0) ||
        (childOutput >= 0 && dup2(childOutput, STDOUT_FILENO) < 0) ||
        (childError >= 0 && dup2(childError, STDERR_FILENO) < 0))
      _exit(126);
    execve(argv[0], argv.data(), envp.data());
    // Reached only when execve failed. The parent sees this as a normal exit with 127, not as a
    // start error. _exit skips the exit handlers and buffered output copied from the parent.
    _exit(127);
  }
  if (pid < 0) _startError = std::string("fork failed: ") + std::strerror(errno);
  _pid = pid > 0 ? pid : -1;
  _input = std::exchange(inputEnds[1], -1);
  _output = std::exchange(outputEnds[0], -1);
  // The parent has to drop its copy of the output pipe's write end: while that is open, reading
  // _output would never reach the end.
  CloseAll({&inputEnds[0], &outputEnds[1], &outputFile, &errorFile, &null});
  if (_pid < 0) CloseAll({&_input, &_output});
}

// A child not yet reaped is killed without grace and then waited for, so no zombie remains. After
// a successful Wait, _pid is -1 and nothing is signalled.
ChildProcess::~ChildProcess() {
  if (_pid > 0) {
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
  }
  CloseAll({&_input, &_output});
}

// Loops because a pipe may take only part of the text at once. False means the input is closed or
// a write failed, perhaps after some of the text went through.
bool ChildProcess::Write(std::string_view text) {
  while (_input >= 0 && !text.empty()) {
    // MSG_NOSIGNAL is for sockets: a pipe whose reader is gone raises SIGPIPE, so it is ignored.
    static const bool ignoreBrokenPipes = (signal(SIGPIPE, SIG_IGN), true);
    (void)ignoreBrokenPipes;
    ssize_t written = write(_input, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<size_t>(written));
  }
  return _input >= 0;
}

void ChildProcess::CloseInput() {
  CloseAll({&_input});
}

// True means it is worth calling again; false covers a timeout, a failure and the end of output
// alike. At the end _output is closed, so later calls return at once.
bool ChildProcess::ReadSome(milliseconds timeout) {
  if (_output < 0) return false;
  pollfd ready{_output, POLLIN, 0};
  // poll takes a negative timeout as forever, hence the floor of zero.
  int polled = poll(&ready, 1, static_cast<int>(std::max<int64_t>(0, timeout.count())));
  if (polled <= 0) return false;
  char chunk[8192];
  ssize_t got = read(_output, chunk, sizeof chunk);
  if (got <= 0) {
    if (got < 0 && errno == EINTR) return true;
    CloseAll({&_output});
    return false;
  }
  _read.append(chunk, static_cast<size_t>(got));
  return true;
}

// From "ab\ncd" this returns "ab" and sets _lineStart to 3. The rest "cd" has no newline, so it is
// not given as a line, even at the end of output, but Output still shows it. A zero timeout
// searches only what is already in _read.
std::optional<std::string> ChildProcess::ReadLine(milliseconds timeout) {
  auto deadline = steady_clock::now() + timeout;
  while (true) {
    if (size_t end = _read.find('\n', _lineStart); end != std::string::npos) {
      std::string line = _read.substr(_lineStart, end - _lineStart);
      _lineStart = end + 1;
      return line;
    }
    auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0 || !ReadSome(left)) {
      // One more look: the output may have ended right after a last line.
      if (size_t end = _read.find('\n', _lineStart); end != std::string::npos) continue;
      return std::nullopt;
    }
  }
}

std::optional<std::string> ChildProcess::WaitForLine(std::string_view prefix,
                                                     milliseconds timeout) {
  auto deadline = steady_clock::now() + timeout;
  while (true) {
    // One deadline covers all lines, so a stream of lines that do not match cannot extend the
    // wait. Those lines are used up for ReadLine.
    auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
    auto line = ReadLine(std::max(left, milliseconds(0)));
    if (!line) return std::nullopt;
    if (line->starts_with(prefix)) return line->substr(prefix.size());
  }
}

// Reads until the output ends or time runs out. The result also holds the lines ReadLine has
// already handed out.
std::string ChildProcess::Output(milliseconds timeout) {
  auto deadline = steady_clock::now() + timeout;
  while (true) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
    if (!ReadSome(std::max(left, milliseconds(0)))) break;
  }
  return _read;
}

void ChildProcess::Signal(int signal) {
  if (_pid > 0) kill(_pid, signal);
}

std::optional<int> ChildProcess::Wait(milliseconds timeout) {
  if (_exitCode) return _exitCode;
  if (_pid <= 0) return std::nullopt;
  auto deadline = steady_clock::now() + timeout;
  while (true) {
    int status = 0;
    if (waitpid(_pid, &status, WNOHANG) == _pid) {
      // Once reaped, the process id may be given to another process, so it must not be signalled
      // or waited for again.
      _pid = -1;
      _exitCode = ExitCodeOf(status);
      // Takes what already lies in the pipe without waiting for its end, which a grandchild
      // holding the pipe could delay.
      while (ReadSome(milliseconds(0))) {
      }
      return _exitCode;
    }
    if (steady_clock::now() >= deadline) return std::nullopt;
    // Reading while waiting keeps the child from blocking on a full pipe. The sleep stops this
    // loop from spinning once _output is closed.
    if (!ReadSome(milliseconds(5))) std::this_thread::sleep_for(milliseconds(5));
  }
}

// SIGTERM first, then SIGKILL when `grace` has passed. -1 stands for a child that never started or
// could not be reaped within a further 60 seconds.
int ChildProcess::Stop(milliseconds grace) {
  if (_pid <= 0) return _exitCode.value_or(-1);
  Signal(SIGTERM);
  if (auto code = Wait(grace)) return *code;
  Signal(SIGKILL);
  return Wait(milliseconds(60000)).value_or(-1);
}

ProgramResult RunProgram(const ChildProcess::Options& options, milliseconds timeout,
                         std::string_view input) {
  ChildProcess::Options piped = options;
  piped.Output = ChildProcess::EStream::Pipe;
  ChildProcess child(piped);
  if (!child.Started()) return {-1, child.StartError()};
  if (options.Input == ChildProcess::EStream::Pipe) {
    child.Write(input);
    // Without this, a program that reads its input to the end would never finish.
    child.CloseInput();
  }
  ProgramResult result;
  auto code = child.Wait(timeout);
  // On a timeout the code Stop returns is dropped: ExitCode stays -1, while the output gathered so
  // far is still returned.
  if (!code) child.Stop(milliseconds(0));
  result.ExitCode = code.value_or(-1);
  result.Output = child.Output();
  return result;
}

}  // namespace zorvik::engine
