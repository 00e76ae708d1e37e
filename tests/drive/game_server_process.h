#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/process/child_process.h"

namespace zorvik::testing {

// The server's count of a player's rewarded videos.
struct AdCounters {
  int AdCoin = 0;
  int AdCount = 0;
};

// A real zorvik-server on a free loopback port, serving the game's tables from a store in a
// folder; another one on the same folder finds everything the first one stored. Its log goes to
// server.log in the folder, which a failure names.
class GameServerProcess {
 public:
  explicit GameServerProcess(const std::filesystem::path& dir);
  // Stops the server as an operator does (SIGTERM); a server that did not end cleanly (a crash,
  // a sanitizer's report) fails the test.
  ~GameServerProcess();
  GameServerProcess(const GameServerProcess&) = delete;
  GameServerProcess& operator=(const GameServerProcess&) = delete;

  bool Serving() const { return _port > 0; }
  // The base address, "http://127.0.0.1:PORT/".
  const std::string& Url() const { return _url; }

  // A player's counters, asked the way the game asks: "connect" with the player's GUID, then
  // "syncadcount". None when the server does not answer or refuses.
  std::optional<AdCounters> Counters(const std::string& playerGuid) const;

 private:
  std::filesystem::path _log;
  std::unique_ptr<engine::ChildProcess> _process;
  int _port = 0;
  std::string _url;
};

}  // namespace zorvik::testing
