#include "server/game_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <exception>
#include <stdexcept>

#include "engine/crypto.h"
#include "engine/json.h"
#include "engine/log.h"

namespace zorvik::server {

namespace {

namespace crypto = engine::crypto;

constexpr const char* kCipherTextType = "text/plain; charset=utf-8";

std::optional<std::string> Decode(std::string_view body, const crypto::AesEcb& cipher) {
  auto bytes = crypto::Base64Decode(body);
  if (!bytes) return std::nullopt;
  return cipher.Decrypt(*bytes);
}

std::string Encode(std::string_view text, const crypto::AesEcb& cipher) {
  return crypto::Base64Encode(cipher.Encrypt(text));
}

void Answer(httplib::Response& response, const ServiceReply& reply, const crypto::AesEcb& cipher) {
  response.status = reply.HttpStatus;
  response.set_content(Encode(engine::ToJson(reply.Envelope), cipher), kCipherTextType);
}

}  // namespace

GameServer::GameServer(ServerStore& store, ServerOptions options)
    : _store(store),
      _options(std::move(options)),
      _service(store, _options.Service),
      _http(std::make_unique<httplib::Server>()) {
  if (!crypto::AesEcb(_options.Key).Valid())
    throw std::invalid_argument("the server key must be 16 or 32 characters long");
  int threads = std::max(_options.Threads, 2);
  _http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  _http->set_payload_max_length(_options.MaxBodyBytes);
  _http->set_keep_alive_max_count(100000);
  // An idle kept-alive connection holds a worker thread, and a stop waits for it.
  _http->set_keep_alive_timeout(2);
  _http->set_tcp_nodelay(true);
  // Address reuse lets a restarted server bind at once; port sharing is left off so that a
  // second server on the same port fails instead of splitting the players between two stores.
  _http->set_socket_options([this](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    _listenSocket = socket;
  });

  _http->Post("/", [this](const httplib::Request& request, httplib::Response& response) {
    HandleGame(request, response, request.get_header_value("url"));
  });
  _http->Post(R"(/([A-Za-z]+))",
              [this](const httplib::Request& request, httplib::Response& response) {
                HandleGame(request, response, request.matches[1].str());
              });
  _http->Get("/version.json", [this](const httplib::Request& request, httplib::Response& response) {
    HandleVersion(request, response);
  });
  _http->Get(R"(/tables/(\d{1,9}))",
             [this](const httplib::Request& request, httplib::Response& response) {
               HandleTables(std::stoi(request.matches[1].str()), response);
             });
  // Answers that carry no text of their own (an oversized body, an unknown address) still
  // get an envelope, under the fixed key as nothing else is known about the caller.
  _http->set_error_handler([this](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    std::string what = response.status == 413 ? "request too large" : "no such address";
    int code = response.status == 413 ? kErrorBadRequest : kErrorUnknownRequest;
    Answer(response, FailureReply(response.status, code, what), crypto::AesEcb(_options.Key));
  });
  _http->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        engine::Log::Error("request failed with an unexpected error");
        response.status = 500;
        response.set_content("server error", "text/plain");
      });
}

GameServer::~GameServer() {
  Stop();
}

bool GameServer::Start() {
  int port = _options.Port;
  if (port == 0) {
    port = _http->bind_to_any_port(_options.Host);
  } else if (!_http->bind_to_port(_options.Host, port)) {
    port = -1;
  }
  if (port <= 0) return false;
  _port = port;
  // The library listens with a backlog of five, which drops connections when many players
  // connect at once; listening again on the bound socket only enlarges the queue.
  if (_listenSocket >= 0) listen(_listenSocket, SOMAXCONN);
  _listenerDone = false;
  _listener = std::thread([this] {
    _http->listen_after_bind();
    _listenerDone = true;
  });
  // Stop() only reaches a server that has started listening, so wait for that.
  while (!_http->is_running() && !_listenerDone)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return !_listenerDone;
}

bool GameServer::Running() const {
  return _listener.joinable() && !_listenerDone;
}

void GameServer::Stop() {
  if (!_listener.joinable()) return;
  _http->stop();
  _listener.join();
}

void GameServer::HandleGame(const httplib::Request& request, httplib::Response& response,
                            const std::string& id) {
  crypto::AesEcb fixedKey(_options.Key);
  if (!GameService::IsKnownRequest(id)) {
    Answer(response, FailureReply(404, kErrorUnknownRequest, "unknown request"), fixedKey);
    return;
  }
  try {
    if (id == "connect") {
      auto json = Decode(request.body, fixedKey);
      if (!json) {
        Answer(response, FailureReply(400, kErrorBadRequest, "undecodable body"), fixedKey);
        return;
      }
      std::optional<SessionRecord> opened;
      Answer(response, _service.Connect(*json, opened), fixedKey);
      return;
    }
    auto session = _service.FindSession(request.get_header_value("token"));
    if (!session) {
      Answer(response, FailureReply(401, kErrorUnknownSession, "unknown session"), fixedKey);
      return;
    }
    crypto::AesEcb sessionKey(session->SignKey);
    std::optional<std::string> json = std::string();
    if (!request.body.empty()) json = Decode(request.body, sessionKey);
    if (!json) {
      Answer(response, FailureReply(400, kErrorBadRequest, "undecodable body"), sessionKey);
      return;
    }
    Answer(response, _service.Handle(id, *session, *json), sessionKey);
  } catch (const std::exception& error) {
    engine::Log::Error("request " + id + " failed: " + error.what());
    Answer(response, FailureReply(500, kErrorServer, "server error"), fixedKey);
  }
}

void GameServer::HandleVersion(const httplib::Request& request, httplib::Response& response) {
  try {
    auto newest = _store.NewestVersion();
    if (!newest) {
      response.status = 404;
      response.set_content("no tables published", "text/plain");
      return;
    }
    std::string base = _options.PublicUrl;
    if (base.empty()) {
      std::string host = request.get_header_value("Host");
      if (host.empty()) host = _options.Host + ":" + std::to_string(_port);
      base = "http://" + host + "/";
    }
    if (!base.ends_with('/')) base += '/';
    VersionJson version{newest->Version, newest->UpdateType,
                        base + "tables/" + std::to_string(newest->Version), newest->Audit};
    response.set_content(engine::ToJson(version), "application/json");
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("version file failed: ") + error.what());
    response.status = 500;
    response.set_content("server error", "text/plain");
  }
}

void GameServer::HandleTables(int version, httplib::Response& response) {
  try {
    auto bundle = Bundle(version);
    if (!bundle) {
      response.status = 404;
      response.set_content("no such table version", "text/plain");
      return;
    }
    response.set_content(*bundle, kCipherTextType);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("table download failed: ") + error.what());
    response.status = 500;
    response.set_content("server error", "text/plain");
  }
}

std::optional<std::string> GameServer::Bundle(int version) {
  {
    std::lock_guard lock(_bundlesMutex);
    auto found = _bundles.find(version);
    if (found != _bundles.end()) return found->second;
  }
  auto tablesJson = _store.TablesJson(version);
  if (!tablesJson) return std::nullopt;
  std::string bundle = Encode(*tablesJson, crypto::AesEcb(_options.Key));
  std::lock_guard lock(_bundlesMutex);
  return _bundles.emplace(version, std::move(bundle)).first->second;
}

}  // namespace zorvik::server
