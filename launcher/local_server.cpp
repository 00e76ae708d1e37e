#include "launcher/local_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "engine/log.h"
#include "launcher/sibling_program.h"

namespace zorvik::launcher {

namespace {
constexpr std::string_view Announcement = "listening on ";

// The first line of the child's output, within the time-out.
std::string ReadFirstLine(int fd, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string buffer;
  while (buffer.find('\n') == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return "";
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return "";
    char chunk[512];
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) return "";
    buffer.append(chunk, static_cast<size_t>(got));
  }
  return buffer.substr(0, buffer.find('\n'));
}

bool WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}
}  // namespace

std::filesystem::path LocalServer::BinaryBesideThisProgram() {
  return BesideThisProgram("zorvik-server");
}

std::unique_ptr<LocalServer> LocalServer::Start(const Options& options) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(options.Binary, error)) {
    engine::Log::Error("no local game server: " + options.Binary.string() + " is missing");
    return nullptr;
  }
  std::vector<std::string> arguments = {options.Binary.string(), "--listen", "127.0.0.1:0", "--db",
                                        (options.DataDir / "server.db").string()};
  if (!options.Content.empty()) {
    arguments.push_back("--content");
    arguments.push_back(options.Content.string());
  }
  if (!options.GameId.empty()) {
    arguments.push_back("--game-id");
    arguments.push_back(options.GameId);
  }
  std::string logFile = (options.DataDir / "server.log").string();

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    engine::Log::Error("no local game server: no pipe to read its address from");
    return nullptr;
  }
  // Everything the child needs is made before the fork: it only calls async-signal-safe functions.
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    // The server stops when the game dies, however it dies.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    dup2(ends[1], STDOUT_FILENO);
    int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log >= 0) dup2(log, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    engine::Log::Error("no local game server: it could not be started");
    return nullptr;
  }
  std::string line = ReadFirstLine(ends[0], options.StartTimeout);
  if (line.rfind(Announcement, 0) != 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(ends[0]);
    engine::Log::Error("no local game server: it did not start (see " + logFile + ")");
    return nullptr;
  }
  std::string url = line.substr(Announcement.size());
  if (!url.empty() && url.back() != '/') url += '/';
  engine::Log::Info("local game server at " + url);
  return std::unique_ptr<LocalServer>(new LocalServer(pid, ends[0], url));
}

LocalServer::~LocalServer() {
  kill(_pid, SIGTERM);
  if (!WaitExit(_pid, std::chrono::milliseconds(5000))) {
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
  }
  close(_output);
}

}  // namespace zorvik::launcher
