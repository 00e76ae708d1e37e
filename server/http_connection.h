#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>

namespace zorvik::server {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

struct HttpLimits {
  size_t MaxBodyBytes = 64 * 1024;
  size_t MaxHeaderBytes = 8 * 1024;
  // The time a client has for each request's header, waiting included, and for its body.
  std::chrono::milliseconds RequestTimeout = std::chrono::seconds(10);
};

struct HttpHandlers {
  // Called once, from any thread, when the answer is known: `finish` (may be empty) then runs on
  // the connection's own thread to fill in the response, which is written right after.
  using Done = std::function<void(std::function<void()> finish)>;
  // Answers a whole request: runs on the connection's thread and fills in the response itself
  // or through `done`'s `finish`, then or later. Request and response stay untouched until
  // then.
  std::function<void(const HttpRequest&, HttpResponse&, Done done)> Handle;
  // Answers a request refused on its header alone (413, 400); the connection closes after it.
  std::function<void(unsigned status, HttpResponse&)> Refuse;
  // When set, counts the connections open now.
  std::atomic<int64_t>* OpenConnections = nullptr;
};

class HttpConnection;

// The connections of one I/O thread, so that a stop can reach them. Used on that thread only.
class HttpConnections {
 public:
  // Closes every connection that waits for a request and lets each answer under way finish
  // before its connection closes.
  void CloseAll();

 private:
  friend class HttpConnection;
  // A connection starts on its worker's thread but may end on the store's writer thread, which
  // drops the last hold on it after answering a video report.
  std::mutex _openMutex;
  std::unordered_set<HttpConnection*> _open;
  bool _closing = false;
};

// Serves HTTP/1.1 on `socket` until the client closes, times out or sends what cannot be
// answered. Never blocks its thread on the client: a slow or silent client only holds its
// socket. A body announced larger than the limit, or a malformed length, is refused as soon as
// the header is in.
void ServeHttpConnection(boost::asio::ip::tcp::socket socket, const HttpHandlers& handlers,
                         const HttpLimits& limits, HttpConnections& connections);

}  // namespace zorvik::server
