#include "drive/drive_client.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <utility>

extern char** environ;

namespace zorvik::testing {

namespace {
using engine::Json;

// A session answers each command within a fraction of a second; this only bounds a hang.
constexpr auto kAnswerTimeout = std::chrono::seconds(20);
constexpr auto kExitTimeout = std::chrono::seconds(10);

bool WaitForExit(pid_t pid, int& status, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    usleep(5000);
  }
  return false;
}
}  // namespace

DriveClient::DriveClient(const std::vector<std::string>& options) {
  // A session that died must fail the test, not end it with SIGPIPE on the next write.
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  std::vector<std::string> arguments = {ZORVIK_BINARY_DIR "/zorvik", "drive"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  _in = in[1];
  _out = out[0];
  if (_pid <= 0) {
    ADD_FAILURE() << "cannot start " << arguments[0];
    return;
  }
  _ready = engine::ParseJson(ReadLine()).value_or(Json());
  if (_ready.is_null()) ADD_FAILURE() << "the drive session did not start";
}

DriveClient::~DriveClient() {
  if (_pid > 0) Quit();
  if (_in >= 0) close(_in);
  if (_out >= 0) close(_out);
}

std::string DriveClient::ReadLine() {
  auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
  while (true) {
    if (size_t end = _buffer.find('\n'); end != std::string::npos) {
      std::string line = _buffer.substr(0, end);
      _buffer.erase(0, end + 1);
      return line;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{_out, POLLIN, 0};
    if (_out < 0 || left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
      return {};
    char chunk[8192];
    ssize_t got = read(_out, chunk, sizeof chunk);
    if (got <= 0) return {};
    _buffer.append(chunk, static_cast<size_t>(got));
  }
}

Json DriveClient::Try(const Json& command) {
  std::string line = engine::DumpJson(command) + "\n";
  bool sent = _in >= 0 && write(_in, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  auto answer = sent ? engine::ParseJson(ReadLine()) : std::nullopt;
  if (!answer || !answer->is_object()) return {{"ok", false}, {"error", "no answer"}};
  return *answer;
}

Json DriveClient::Do(const Json& command) {
  Json answer = Try(command);
  if (answer.value("ok", false) != true)
    ADD_FAILURE() << engine::DumpJson(command) << " answered " << engine::DumpJson(answer);
  return answer;
}

Json DriveClient::Advance(double seconds) {
  return Do({{"cmd", "advance"}, {"seconds", seconds}});
}

Json DriveClient::Frames(int count) {
  return Do({{"cmd", "advance"}, {"frames", count}});
}

Json DriveClient::Click(const std::string& path) {
  return Do({{"cmd", "click"}, {"path", path}});
}

Json DriveClient::Drag(const std::string& from, const std::string& to) {
  return Do({{"cmd", "drag"}, {"from", from}, {"to", to}});
}

Json DriveClient::Player() {
  return Do({{"cmd", "player"}}).value("record", Json::object());
}

std::string DriveClient::CurrentView() {
  Json current = Do({{"cmd", "view"}}).value("current", Json());
  return current.is_string() ? current.get<std::string>() : "";
}

std::vector<std::pair<std::string, std::string>> DriveClient::Texts(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> texts;
  Json answer = Try({{"cmd", "objects"}, {"path", path}});
  for (const Json& object : answer.value("objects", Json::array()))
    if (object.contains("text"))
      texts.emplace_back(object["path"].get<std::string>(), object["text"].get<std::string>());
  return texts;
}

bool DriveClient::Shown(const std::string& path) {
  return Try({{"cmd", "objects"}, {"path", path}}).value("ok", false);
}

Json DriveClient::HostCalls() {
  return Do({{"cmd", "host.calls"}}).value("calls", Json::array());
}

Json DriveClient::Tips() {
  return Do({{"cmd", "tips"}});
}

int DriveClient::Quit() {
  if (_pid <= 0) return -1;
  Try({{"cmd", "quit"}});
  close(std::exchange(_in, -1));
  pid_t pid = std::exchange(_pid, -1);
  int status = 0;
  if (WaitForExit(pid, status, kExitTimeout)) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  ADD_FAILURE() << "the drive session did not end after quit";
  return -1;
}

}  // namespace zorvik::testing
