/*
 * Runs zorvik-server as a child process for as long as a LocalServer object lives. Start spawns it
 * with its output on a pipe and waits for the line that gives its address; the destructor stops it
 * and closes the pipe.
 */
#include "tools/local_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

extern char** environ;

namespace zorvik::tools {

namespace {
std::filesystem::path ServerBinary() {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::current_path() : self.parent_path()) / "zorvik-server";
}

void Stop(pid_t pid) {
  // Asks first and looks 100 times, 20 ms apart, so about 2 seconds pass before the kill. waitpid
  // also collects the ended child, which would otherwise stay as a zombie.
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(20000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// The address from the server's "listening on URL" line, read within a few seconds.
std::optional<std::string> ReadListeningLine(int out) {
  const std::string prefix = "listening on ";
  std::string buffer;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    // A read can end in the middle of a line, so text is kept until its newline comes. Complete
    // lines without the prefix are dropped.
    if (auto end = buffer.find('\n'); end != std::string::npos) {
      std::string line = buffer.substr(0, end);
      buffer.erase(0, end + 1);
      if (line.starts_with(prefix)) return line.substr(prefix.size());
      continue;
    }
    pollfd ready{out, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    char chunk[512];
    ssize_t read = ::read(out, chunk, sizeof chunk);
    if (read <= 0) return std::nullopt;
    buffer.append(chunk, static_cast<size_t>(read));
  }
  return std::nullopt;
}
}  // namespace

std::unique_ptr<LocalServer> LocalServer::Start(const std::filesystem::path& dataDir,
                                                const std::filesystem::path& tables) {
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  // Port 0 lets the system pick a free one, which is why the address has to be read back.
  std::vector<std::string> arguments = {
      ServerBinary().string(),          "--listen",  "127.0.0.1:0",  "--db",
      (dataDir / "server.db").string(), "--content", tables.string()};
  int ends[2];
  // Both ends close in the child on exec; the copy made by dup2 does not inherit the flag, so its
  // stdout stays open.
  if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this write end still open, a server that exits early would give no end of file, and the
  // read would wait out its 10 seconds.
  close(ends[1]);
  if (spawned != 0) {
    close(ends[0]);
    std::cerr << "zorvik: cannot start " << arguments[0] << "\n";
    return nullptr;
  }
  auto url = ReadListeningLine(ends[0]);
  if (!url) {
    close(ends[0]);
    Stop(pid);
    std::cerr << "zorvik: the local game server did not start\n";
    return nullptr;
  }
  if (!url->ends_with("/")) *url += "/";
  // The pipe stays open while the server runs: a closed one would end it on its next write.
  return std::unique_ptr<LocalServer>(new LocalServer(pid, ends[0], *url));
}

LocalServer::~LocalServer() {
  if (_pid > 0) Stop(_pid);
  if (_out >= 0) close(_out);
}

}  // namespace zorvik::tools
