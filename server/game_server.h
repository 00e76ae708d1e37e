#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "server/game_service.h"
#include "server/server_store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace zorvik::server {

struct ServerOptions {
  std::string Host = "127.0.0.1";
  int Port = 0;  // 0: a free port, see GameServer::Port()
  // The fixed key of "connect" and of the table download (16 or 32 characters).
  std::string Key = ZORVIK_SERVER_KEY;
  // Where clients reach this server, for the address in the version file ("http://host:port/");
  // empty: the Host header of the version request.
  std::string PublicUrl;
  size_t MaxBodyBytes = 64 * 1024;
  // Each open connection holds one of these threads while it is kept alive.
  int Threads = 32;
  ServiceSettings Service;
};

// The game server over HTTP: the encrypted game requests, the version file and the table
// downloads.
class GameServer {
 public:
  // Throws std::invalid_argument when the key is not a usable AES key.
  GameServer(ServerStore& store, ServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds the address and serves on threads of its own; false when it cannot be bound.
  bool Start();
  // The bound port, once started.
  int Port() const { return _port; }
  bool Running() const;
  // Stops accepting, finishes the requests under way and returns when all threads are done.
  void Stop();

 private:
  void HandleGame(const httplib::Request& request, httplib::Response& response,
                  const std::string& id);
  void HandleVersion(const httplib::Request& request, httplib::Response& response);
  void HandleTables(int version, httplib::Response& response);
  std::optional<std::string> Bundle(int version);

  ServerStore& _store;
  ServerOptions _options;
  GameService _service;
  std::unique_ptr<httplib::Server> _http;
  std::thread _listener;
  std::atomic<bool> _listenerDone = false;
  int _port = 0;
  int _listenSocket = -1;
  std::mutex _bundlesMutex;
  std::map<int, std::string> _bundles;
};

}  // namespace zorvik::server
