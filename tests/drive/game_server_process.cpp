#include "drive/game_server_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "engine/crypto.h"
#include "engine/json.h"
#include "server/wire_records.h"

extern char** environ;

namespace zorvik::testing {

namespace {
constexpr const char* kContentType = "application/json;charset=utf-8";

std::string Seal(const std::string& json, const std::string& key) {
  return engine::crypto::Base64Encode(engine::crypto::AesEcb(key).Encrypt(json));
}

// The result of a successful answer, opened with the key the request was under.
template <class T>
std::optional<T> Open(const httplib::Result& result, const std::string& key) {
  if (!result || result->status != 200) return std::nullopt;
  auto bytes = engine::crypto::Base64Decode(result->body);
  auto json = bytes ? engine::crypto::AesEcb(key).Decrypt(*bytes) : std::nullopt;
  auto envelope = json ? engine::FromJson<server::Response>(*json) : std::nullopt;
  if (!envelope || envelope->status != "success") return std::nullopt;
  return engine::FromJson<T>(envelope->msg);
}

// The address from the server's "listening on URL" line.
std::optional<std::string> ReadListeningLine(int out) {
  const std::string prefix = "listening on ";
  std::string buffer;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    for (size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1))
      if (buffer.starts_with(prefix)) return buffer.substr(prefix.size(), end - prefix.size());
    pollfd ready{out, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    char chunk[512];
    ssize_t got = read(out, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;
    buffer.append(chunk, static_cast<size_t>(got));
  }
  return std::nullopt;
}
}  // namespace

GameServerProcess::GameServerProcess(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  std::vector<std::string> arguments = {ZORVIK_BINARY_DIR "/zorvik-server",
                                        "--listen",
                                        "127.0.0.1:0",
                                        "--db",
                                        (dir / "server.db").string(),
                                        "--content",
                                        ZORVIK_SOURCE_DIR "/content/Config"};
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  _out = ends[0];
  auto url = _pid > 0 ? ReadListeningLine(_out) : std::nullopt;
  if (!url) {
    ADD_FAILURE() << "zorvik-server did not start";
    return;
  }
  _url = *url;
  if (!_url.ends_with("/")) _url += "/";
  size_t colon = _url.rfind(':');
  _port = std::atoi(_url.c_str() + colon + 1);
}

GameServerProcess::~GameServerProcess() {
  if (_pid > 0) {
    kill(_pid, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 500 && !ended; ++i) {
      ended = waitpid(_pid, &status, WNOHANG) == _pid;
      if (!ended) usleep(10000);
    }
    if (!ended) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
  }
  if (_out >= 0) close(_out);
}

std::optional<AdCounters> GameServerProcess::Counters(const std::string& playerGuid) const {
  if (!Serving()) return std::nullopt;
  httplib::Client http("127.0.0.1", _port);
  http.set_connection_timeout(5);
  http.set_read_timeout(5);
  const std::string fixedKey = ZORVIK_SERVER_KEY;
  auto session = Open<server::ConnectResp>(
      http.Post("/connect", {{"token", ""}},
                Seal(engine::ToJson(server::ConnectReq{playerGuid, "zorvik"}), fixedKey),
                kContentType),
      fixedKey);
  if (!session) return std::nullopt;
  auto counters = Open<server::SyncAdCountResp>(
      http.Post("/", {{"token", session->token}, {"url", "syncadcount"}}, "", kContentType),
      session->signKey);
  if (!counters) return std::nullopt;
  return AdCounters{counters->adCoin, counters->adCount};
}

}  // namespace zorvik::testing
