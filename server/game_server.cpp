/*
 * Answers game requests, table downloads and health checks over HTTP. A listener thread accepts
 * connections and deals them out to worker threads; a parsed request then goes through Handle,
 * which adds the access log, and Route, which picks the handler by method and path. Handlers fill
 * the response and call the done callback, passing a function when work is left for the
 * connection's thread and null when the response is complete. Game replies are encrypted with the
 * fixed key or the session's. Shutdown stops the network before it drains the store.
 */
#include "server/game_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/json.h"
#include "engine/log.h"
#include "server/listen_address.h"

namespace zorvik::server {

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace crypto = engine::crypto;
using tcp = asio::ip::tcp;

// Copies no characters, so the result is valid only as long as the request it points into.
std::string_view View(boost::beast::string_view text) {
  return {text.data(), text.size()};
}

constexpr const char* kCipherTextType = "text/plain; charset=utf-8";
// How long the listener rests when it cannot accept (no file descriptors left).
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);

// Undoes Encode in reverse order, base64 first and then the cipher; none means the body could not
// be read.
std::optional<std::string> Decode(std::string_view body, const crypto::AesEcb& cipher) {
  auto bytes = crypto::Base64Decode(body);
  if (!bytes) return std::nullopt;
  return cipher.Decrypt(*bytes);
}

std::string Encode(std::string_view text, const crypto::AesEcb& cipher) {
  return crypto::Base64Encode(cipher.Encrypt(text));
}

void SetContent(HttpResponse& response, unsigned status, std::string body, const char* type) {
  response.result(status);
  response.set(http::field::content_type, type);
  response.body() = std::move(body);
}

// The HTTP status stays readable in the clear, while the envelope is encrypted; the caller must
// pick the key that the client expects.
void Answer(HttpResponse& response, const ServiceReply& reply, const crypto::AesEcb& cipher) {
  SetContent(response, static_cast<unsigned>(reply.HttpStatus),
             Encode(engine::ToJson(reply.Envelope), cipher), kCipherTextType);
}

// The request id of a game request's path ("/connect"), or none for another path.
std::optional<std::string_view> GameRequestId(std::string_view path) {
  // std::all_of is true for an empty range, so it is this length check that turns away "/" alone.
  if (path.size() < 2 || path[0] != '/') return std::nullopt;
  std::string_view id = path.substr(1);
  bool letters = std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  if (!letters) return std::nullopt;
  return id;
}

// The version of a table download's path ("/tables/7"), or none for another path.
std::optional<int> TablesVersion(std::string_view path) {
  constexpr std::string_view kPrefix = "/tables/";
  if (!path.starts_with(kPrefix)) return std::nullopt;
  std::string_view digits = path.substr(kPrefix.size());
  // Nine digits give at most 999999999, which fits a 32-bit int, so the conversion below cannot
  // overflow. Leading zeros are accepted: "/tables/007" gives 7.
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int version = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), version);
  return version;
}

// What the access log names a request by: its game request id, the path of the version file,
// a table download or a health address, else "unknown" (a path is never written as sent).
std::string AccessId(const HttpRequest& request, std::string_view path) {
  if (request.method() == http::verb::post) {
    // A POST to "/" carries its id in the "url" header, any other in its path. Only ids the
    // service knows reach the log, which also keeps the number of different names small.
    std::string_view id = path == "/" ? View(request["url"]) : path.substr(1);
    return GameService::IsKnownRequest(id) ? std::string(id) : "unknown";
  }
  if (path == "/version.json" || path == "/healthz" || path == "/readyz" || path == "/metrics")
    return std::string(path);
  if (TablesVersion(path)) return "/tables";
  return "unknown";
}

void WriteAccessLine(engine::LogSink& log, const std::string& id, unsigned status,
                     std::chrono::steady_clock::duration duration) {
  double ms = std::chrono::duration<double, std::milli>(duration).count();
  engine::LogFormat format = engine::Log::Format();
  if (format == engine::LogFormat::Json) {
    engine::Json line = engine::Json::object();
    line["time"] = engine::LogTimestamp(format);
    line["id"] = id;
    line["status"] = status;
    // Keeps three decimals, like the text form: 1.23456 ms becomes 1234.56, rounds to 1235 and is
    // written as 1.235.
    line["durationMs"] = std::round(ms * 1000) / 1000;
    log.WriteLine(engine::DumpJson(line));
    return;
  }
  char duration_text[32];
  std::snprintf(duration_text, sizeof duration_text, "%.3fms", ms);
  log.WriteLine("[" + engine::LogTimestamp(format) + "] " + id + " " + std::to_string(status) +
                " " + duration_text);
}

}  // namespace

// The listener and the I/O threads. Each thread runs a context of its own and keeps the
// connections it was given, so a connection's steps never need a lock.
class GameServer::Network {
 public:
  struct Worker {
    // Outlives the context, whose handlers may still hold connections when it goes.
    HttpConnections Connections;
    // The guard keeps run() from returning while the worker has no connections; Stop resets it to
    // let the thread end. It is built from Context and so must be declared after it.
    asio::io_context Context{1};
    asio::executor_work_guard<asio::io_context::executor_type> Guard{Context.get_executor()};
    std::thread Thread;
  };

  // Only references to the handlers and limits are kept, so both must outlive this object. At
  // least one thread is needed, as Accept takes the remainder by the number of workers.
  Network(int threads, const HttpHandlers& handlers, const HttpLimits& limits)
      : _handlers(handlers), _limits(limits) {
    for (int i = 0; i < threads; ++i) _workers.push_back(std::make_unique<Worker>());
  }

  // Listens on `socket` (bound already), else binds and listens on host:port; false with the
  // reason in `failure` when the address cannot be used.
  bool Listen(const std::string& host, int port, int socket, std::string& failure) {
    if (socket < 0) {
      ListenSocket bound = ListenSocket::Bind({host, port});
      if (!bound.Bound()) {
        failure = bound.Failure();
        return false;
      }
      socket = bound.Release();
    }
    // The acceptor must be told the protocol of the socket it takes over, and a socket handed in
    // from outside may be IPv4 or IPv6, so the family is read from the socket itself.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    boost::system::error_code error;
    _acceptor.assign(address.ss_family == AF_INET6 ? tcp::v6() : tcp::v4(), socket, error);
    // The acceptor owns the descriptor only after a successful assign; on failure it is still ours
    // to close.
    if (error) {
      ::close(socket);
      failure = error.message();
      return false;
    }
    return true;
  }

  int Port() const { return _acceptor.local_endpoint().port(); }

  // The first accept is queued before the listener thread starts, because run() returns at once on
  // a context with no work.
  void Start() {
    for (auto& worker : _workers)
      worker->Thread = std::thread([context = &worker->Context] { context->run(); });
    Accept();
    _listener = std::thread([this] {
      _acceptContext.run();
      _listenerDone = true;
    });
  }

  bool Running() const { return _listener.joinable() && !_listenerDone; }

  // Does nothing when the listener never started or was already joined, so calling it again, as
  // the destructor may, is harmless. The acceptor and the retry timer are used on the listener
  // thread, hence the post instead of closing them here.
  void Stop() {
    if (!_listener.joinable()) return;
    asio::post(_acceptContext, [this] {
      boost::system::error_code ignored;
      _acceptor.close(ignored);
      _retry.cancel();
    });
    // Once the listener is joined no more connections can be posted to the workers, so CloseAll,
    // queued after them, meets each one handed over.
    _listener.join();
    for (auto& worker : _workers) {
      asio::post(worker->Context, [worker = worker.get()] { worker->Connections.CloseAll(); });
      worker->Guard.reset();
    }
    // All workers are told to finish before the first join, so they wind down side by side and not
    // one after another.
    for (auto& worker : _workers) worker->Thread.join();
  }

 private:
  void Accept() {
    // Takes the workers in turn: with four, connections go to 0, 1, 2, 3 and then 0 again. The
    // choice is made before the accept because the new socket is created on that worker's context.
    Worker& worker = *_workers[_next++ % _workers.size()];
    _acceptor.async_accept(
        worker.Context, [this, &worker](boost::system::error_code error, tcp::socket socket) {
          // An accept may have completed just before Stop closed the acceptor; the second test
          // catches that case, so no new accept begins and the context can run dry.
          if (error == asio::error::operation_aborted || !_acceptor.is_open()) return;
          if (error) {
            // Retrying at once could fail again and again and keep the thread busy. The timer also
            // keeps the context supplied with work, and when Stop cancels it the wait reports an
            // error and no accept follows.
            _retry.expires_after(kAcceptRetry);
            _retry.async_wait([this](boost::system::error_code waited) {
              if (!waited) Accept();
            });
            return;
          }
          // This handler runs on the listener thread. Posting moves the connection to its worker's
          // thread, the one place where that worker's Connections are touched.
          asio::post(worker.Context, [this, &worker, socket = std::move(socket)]() mutable {
            ServeHttpConnection(std::move(socket), _handlers, _limits, worker.Connections);
          });
          Accept();
        });
  }

  const HttpHandlers& _handlers;
  const HttpLimits& _limits;
  std::vector<std::unique_ptr<Worker>> _workers;
  size_t _next = 0;
  // The acceptor and timer are built from this context, so it must stay declared before them.
  asio::io_context _acceptContext{1};
  tcp::acceptor _acceptor{_acceptContext};
  asio::steady_timer _retry{_acceptContext};
  std::thread _listener;
  // Written by the listener thread and read by whoever calls Running, hence atomic.
  std::atomic<bool> _listenerDone = false;
};

// Members are initialised in the order the class declares them: _options comes before _service and
// _fixedKey, which read from it because the parameter has been moved from by then.
GameServer::GameServer(ServerStore& store, ServerOptions options)
    : _store(store),
      _options(std::move(options)),
      _service(store, _options.Service),
      _fixedKey(_options.Key) {
  if (!_fixedKey.Valid())
    throw std::invalid_argument("the server key must be 16 or 32 characters long");
  _limits.MaxBodyBytes = _options.MaxBodyBytes;
  _handlers.Handle = [this](const HttpRequest& request, HttpResponse& response,
                            HttpHandlers::Done done) { Handle(request, response, done); };
  _handlers.Refuse = [this](unsigned status, HttpResponse& response) { Refuse(status, response); };
  _handlers.OpenConnections = &_metrics.OpenConnections;
  // Never fewer than two workers, even when the options ask for one or none. The network refers to
  // _handlers and _limits, which are declared before it and so destroyed after it.
  _network = std::make_unique<Network>(std::max(_options.Threads, 2), _handlers, _limits);
}

GameServer::~GameServer() {
  // Still set only when Start was never called, since Start takes the socket out of the options.
  if (_options.BoundSocket >= 0) ::close(_options.BoundSocket);
  // Joining the I/O threads first means that no further requests can reach the store once it is
  // being drained.
  Stop();
  // A video report's completion holds its connection; it must run and let go while the
  // connections and their contexts still exist.
  _store.Drain();
}

bool GameServer::Start() {
  // Leaves -1 behind, so the destructor does not close a socket that now belongs to the network.
  int socket = std::exchange(_options.BoundSocket, -1);
  if (!_network->Listen(_options.Host, _options.Port, socket, _startFailure)) return false;
  // With port 0 in the options this is the port the system chose. It is stored before the threads
  // start because HandleVersion reads it on them.
  _port = _network->Port();
  _network->Start();
  return true;
}

bool GameServer::Running() const {
  return _network->Running();
}

void GameServer::Stop() {
  _network->Stop();
}

// Wraps the done callback so that the access line is written after `finish` has filled the
// response; written sooner, it could carry a status that is not final. The measured time therefore
// includes any wait for the store and the encryption of a late reply.
void GameServer::Handle(const HttpRequest& request, HttpResponse& response,
                        const HttpHandlers::Done& done) {
  if (!_options.AccessLog) return Route(request, response, done);
  std::string_view target = View(request.target());
  std::string id = AccessId(request, target.substr(0, target.find('?')));
  auto started = std::chrono::steady_clock::now();
  Route(request, response,
        [this, &response, done, id = std::move(id), started](std::function<void()> finish) {
          done([this, &response, id, started, finish = std::move(finish)] {
            if (finish) finish();
            WriteAccessLine(*_options.AccessLog, id, response.result_int(),
                            std::chrono::steady_clock::now() - started);
          });
        });
}

void GameServer::Route(const HttpRequest& request, HttpResponse& response,
                       const HttpHandlers::Done& done) {
  std::string_view target = View(request.target());
  // Cuts off the query, so "/tables/7?x=1" is routed as "/tables/7"; without a '?' find gives npos
  // and the whole target stays.
  std::string_view path = target.substr(0, target.find('?'));
  if (request.method() == http::verb::post) {
    // A POST to "/" with the header "url: connect" and a POST to "/connect" end in the same
    // handler.
    if (path == "/") return HandleGame(request, response, View(request["url"]), done);
    if (auto id = GameRequestId(path)) return HandleGame(request, response, *id, done);
  } else if (request.method() == http::verb::get) {
    if (path == "/version.json")
      HandleVersion(request, response);
    else if (path == "/healthz")
      SetContent(response, 200, "ok\n", "text/plain");
    else if (path == "/readyz")
      HandleReady(response);
    else if (path == "/metrics")
      HandleMetrics(response);
    else if (auto version = TablesVersion(path))
      HandleTables(*version, response);
    else
      Answer(response, FailureReply(404, kErrorUnknownRequest, "no such address"), _fixedKey);
    return done(nullptr);
  }
  // An unknown address still gets an envelope, under the fixed key as nothing else is known
  // about the caller.
  Answer(response, FailureReply(404, kErrorUnknownRequest, "no such address"), _fixedKey);
  done(nullptr);
}

// Takes no done callback: the response is complete on return. No session has been looked up, so
// the fixed key is the one to use.
void GameServer::Refuse(unsigned status, HttpResponse& response) {
  std::string what = status == 413 ? "request too large" : "malformed request";
  Answer(response, FailureReply(static_cast<int>(status), kErrorBadRequest, what), _fixedKey);
}

// Checks run from cheap to costly: the id, then the session, then the body. "connect" uses the
// fixed key both ways because no session exists yet; other requests are found by their "token"
// header and read with that session's key.
void GameServer::HandleGame(const HttpRequest& request, HttpResponse& response, std::string_view id,
                            const HttpHandlers::Done& done) {
  // For answers that are ready on this thread. UnderFixedKey in the reply overrides the cipher
  // passed in.
  auto answer = [&](const ServiceReply& reply, const crypto::AesEcb& cipher) {
    CountAnswer(id, reply);
    Answer(response, reply, reply.UnderFixedKey ? _fixedKey : cipher);
    done(nullptr);
  };
  if (!GameService::IsKnownRequest(id))
    return answer(FailureReply(404, kErrorUnknownRequest, "unknown request"), _fixedKey);
  try {
    if (id == "connect") {
      auto json = Decode(View(request.body()), _fixedKey);
      if (!json) return answer(FailureReply(400, kErrorBadRequest, "undecodable body"), _fixedKey);
      std::optional<SessionRecord> opened;
      return answer(_service.Connect(*json, opened), _fixedKey);
    }
    auto session = _service.FindSession(View(request["token"]));
    if (!session)
      return answer(FailureReply(401, kErrorUnknownSession, "unknown session"), _fixedKey);
    // An empty body is valid and reaches the service as an empty string without being decoded. A
    // body that fails to decode leaves none and is refused, under the session's key since the
    // session is known by now.
    std::optional<std::string> json = std::string();
    if (!request.body().empty()) json = Decode(View(request.body()), *session->Cipher);
    if (!json)
      return answer(FailureReply(400, kErrorBadRequest, "undecodable body"), *session->Cipher);
    // The reply may come on the store's writer thread, so the answer is encrypted on the
    // connection's.
    _service.Handle(id, session->Record, *json,
                    [this, id = std::string(id), &response, done,
                     cipher = session->Cipher](ServiceReply reply) {
                      // May run after HandleGame has returned, so the lambda holds its own copies
                      // of the id, done and cipher; the response is held by reference and must
                      // live until done has run.
                      CountAnswer(id, reply);
                      done([this, &response, cipher, reply = std::move(reply)] {
                        Answer(response, reply, reply.UnderFixedKey ? _fixedKey : *cipher);
                      });
                    });
  } catch (...) {
    answer(ServerErrorReply(id, std::current_exception()), _fixedKey);
  }
}

// A video report is counted twice, as a request and by outcome: code 0 is Replayed or Counted,
// kErrorTooFrequent is Refused. Other errors on it show up only in the request count.
void GameServer::CountAnswer(std::string_view id, const ServiceReply& reply) {
  _metrics.CountRequest(id, reply.ErrorCode);
  if (id != "addadcount") return;
  if (reply.ErrorCode == 0)
    _metrics.CountVideoReport(reply.Replayed ? VideoReportOutcome::Replayed
                                             : VideoReportOutcome::Counted);
  if (reply.ErrorCode == kErrorTooFrequent) _metrics.CountVideoReport(VideoReportOutcome::Refused);
}

// Unlike "/healthz", which answers 200 without touching the store, this fails with 503 when the
// ping throws.
void GameServer::HandleReady(HttpResponse& response) {
  try {
    _store.Ping();
    SetContent(response, 200, "ready\n", "text/plain");
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("not ready, the store does not answer: ") + error.what());
    SetContent(response, 503, "the store does not answer\n", "text/plain");
  }
}

void GameServer::HandleMetrics(HttpResponse& response) {
  try {
    SetContent(response, 200, _metrics.Text(_store), "text/plain; version=0.0.4; charset=utf-8");
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("metrics failed: ") + error.what());
    SetContent(response, 500, "server error\n", "text/plain");
  }
}

void GameServer::HandleVersion(const HttpRequest& request, HttpResponse& response) {
  try {
    auto newest = _store.NewestVersion();
    if (!newest) {
      SetContent(response, 404, "no tables published", "text/plain");
      return;
    }
    // The base comes from PublicUrl if set, then from the Host header, then from the configured
    // host with the bound port. The slash is added when missing, so version 7 gives a path ending
    // in "/tables/7", the form TablesVersion reads.
    std::string base = _options.PublicUrl;
    if (base.empty()) {
      std::string host(View(request[http::field::host]));
      if (host.empty()) host = _options.Host + ":" + std::to_string(_port);
      base = "http://" + host + "/";
    }
    if (!base.ends_with('/')) base += '/';
    VersionJson version{newest->Version, newest->UpdateType,
                        base + "tables/" + std::to_string(newest->Version), newest->Audit};
    SetContent(response, 200, engine::ToJson(version), "application/json");
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("version file failed: ") + error.what());
    SetContent(response, 500, "server error", "text/plain");
  }
}

void GameServer::HandleTables(int version, HttpResponse& response) {
  try {
    auto bundle = Bundle(version);
    if (!bundle) {
      SetContent(response, 404, "no such table version", "text/plain");
      return;
    }
    SetContent(response, 200, std::move(*bundle), kCipherTextType);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("table download failed: ") + error.what());
    SetContent(response, 500, "server error", "text/plain");
  }
}

// Encoded bundles are cached by version for the life of the server and never replaced, so the
// tables of a version must not change once served. The lock is not held while the store is read
// and the text encrypted, so other downloads go on meanwhile. A missing version is not cached and
// is found if it is published later.
std::optional<std::string> GameServer::Bundle(int version) {
  {
    std::lock_guard lock(_bundlesMutex);
    auto found = _bundles.find(version);
    if (found != _bundles.end()) return found->second;
  }
  auto tablesJson = _store.TablesJson(version);
  if (!tablesJson) return std::nullopt;
  std::string bundle = Encode(*tablesJson, _fixedKey);
  std::lock_guard lock(_bundlesMutex);
  // Two threads may have built the same version at once; emplace keeps the first entry and both
  // return that one.
  return _bundles.emplace(version, std::move(bundle)).first->second;
}

}  // namespace zorvik::server
