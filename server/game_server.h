#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/crypto.h"
#include "engine/log.h"
#include "server/game_service.h"
#include "server/http_connection.h"
#include "server/server_metrics.h"
#include "server/server_store.h"

namespace zorvik::server {

struct ServerOptions {
  std::string Host = "127.0.0.1";
  int Port = 0;  // 0: a free port, see GameServer::Port()
  // A socket bound and listening already (ListenSocket::Release()), served instead of binding
  // Host and Port; the server owns it from then on.
  int BoundSocket = -1;
  // The fixed key of "connect" and of the table download (16 or 32 characters).
  std::string Key = ZORVIK_SERVER_KEY;
  // Where clients reach this server, for the address in the version file ("http://host:port/");
  // empty: the Host header of the version request.
  std::string PublicUrl;
  size_t MaxBodyBytes = 64 * 1024;
  // I/O threads. Each serves many connections; a game request holds its thread while the store
  // commits it, so more threads let more writes share one commit.
  int Threads = 4;
  ServiceSettings Service;
  // When set, one line per answered request: its id, HTTP status and duration.
  engine::LogSink* AccessLog = nullptr;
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

  // Binds the address and serves on threads of its own; false when it cannot be bound, with
  // the reason in StartFailure().
  bool Start();
  const std::string& StartFailure() const { return _startFailure; }
  // The bound port, once started.
  int Port() const { return _port; }
  bool Running() const;
  ServerMetrics& Metrics() { return _metrics; }
  // Stops accepting, finishes the answers under way and returns when all threads are done.
  void Stop();

 private:
  class Network;

  void Handle(const HttpRequest& request, HttpResponse& response, const HttpHandlers::Done& done);
  void Route(const HttpRequest& request, HttpResponse& response, const HttpHandlers::Done& done);
  void HandleReady(HttpResponse& response);
  void HandleMetrics(HttpResponse& response);
  void CountAnswer(std::string_view id, const ServiceReply& reply);
  void Refuse(unsigned status, HttpResponse& response);
  void HandleGame(const HttpRequest& request, HttpResponse& response, std::string_view id,
                  const HttpHandlers::Done& done);
  void HandleVersion(const HttpRequest& request, HttpResponse& response);
  void HandleTables(int version, HttpResponse& response);
  std::optional<std::string> Bundle(int version);

  ServerStore& _store;
  ServerOptions _options;
  ServerMetrics _metrics;
  GameService _service;
  engine::crypto::AesEcb _fixedKey;
  HttpHandlers _handlers;
  HttpLimits _limits;
  std::unique_ptr<Network> _network;
  int _port = 0;
  std::string _startFailure;
  std::mutex _bundlesMutex;
  std::map<int, std::string> _bundles;
};

}  // namespace zorvik::server
