#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/process/child_process.h"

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
    // The shortest wall time between two video reports of a player; none keeps the server's own.
    // A simulation runs game time far faster than the wall clock, so its reports come bunched.
    std::optional<int> AdIntervalMs;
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
  LocalServer(std::unique_ptr<engine::ChildProcess> process, std::string url)
      : _process(std::move(process)), _url(std::move(url)) {}
  std::unique_ptr<engine::ChildProcess> _process;
  std::string _url;
};

}  // namespace zorvik::launcher
