#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace zorvik::launcher {

// A zorvik-server of the player's own, on a free loopback port with its store in the data
// folder, for `zorvik play` without --server. It ends with the game: stopped on exit, and told
// to stop by the system should the game die first.
class LocalServer {
 public:
  struct Options {
    std::filesystem::path Binary;   // zorvik-server
    std::filesystem::path DataDir;  // the store goes to DataDir/server.db, its log to server.log
    std::filesystem::path Content;  // a table folder to publish; empty for none
    std::string GameId;
    std::chrono::milliseconds StartTimeout{10000};
  };

  // None (with the reason logged) when it does not start or does not announce its address.
  static std::unique_ptr<LocalServer> Start(const Options& options);
  // The zorvik-server beside the running program.
  static std::filesystem::path BinaryBesideThisProgram();
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // "http://127.0.0.1:PORT/"
  const std::string& Url() const { return _url; }

 private:
  LocalServer(pid_t pid, int output, std::string url)
      : _pid(pid), _output(output), _url(std::move(url)) {}
  pid_t _pid;
  int _output;
  std::string _url;
};

}  // namespace zorvik::launcher
