#pragma once

#include <atomic>
#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/optional.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace zorvik::server {

// An answer's body: a text of its own, or an immutable text shared by every answer that sends
// it (the table bundle), so that a client that reads slowly or never holds no copy of it.
struct SharedTextBody {
  class value_type {
   public:
    void Own(std::string text) {
      _own = std::move(text);
      _shared.reset();
    }
    void Share(std::shared_ptr<const std::string> text) {
      _shared = std::move(text);
      _own.clear();
    }
    std::string_view View() const { return _shared ? std::string_view(*_shared) : _own; }

   private:
    std::string _own;
    std::shared_ptr<const std::string> _shared;
  };

  static std::uint64_t size(const value_type& body) { return body.View().size(); }

  class writer {
   public:
    using const_buffers_type = boost::asio::const_buffer;
    template <bool isRequest, class Fields>
    writer(const boost::beast::http::header<isRequest, Fields>&, const value_type& body)
        : _body(body) {}
    void init(boost::system::error_code& error) { error = {}; }
    boost::optional<std::pair<const_buffers_type, bool>> get(boost::system::error_code& error) {
      error = {};
      std::string_view text = _body.View();
      return std::make_pair(boost::asio::const_buffer(text.data(), text.size()), false);
    }

   private:
    const value_type& _body;
  };
};

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<SharedTextBody>;

struct HttpLimits {
  size_t MaxBodyBytes = 64 * 1024;
  size_t MaxHeaderBytes = 8 * 1024;
  // The time a client has for each request's header, waiting included, and for its body.
  std::chrono::milliseconds RequestTimeout = std::chrono::seconds(10);
  // The time a client has to read a whole answer; one that lets it sit unread longer is closed,
  // so a reader that never reads holds its socket only that long.
  std::chrono::milliseconds ResponseTimeout = std::chrono::seconds(30);
};

struct HttpHandlers {
  // Called once, from any thread, when the answer is known: `finish` (may be empty) then runs on
  // the connection's own thread to fill in the response, which is written right after.
  using Done = std::function<void(std::function<void()> finish)>;
  // Answers a whole request from `client` (see ClientAddress()): runs on the connection's thread
  // and fills in the response itself or through `done`'s `finish`, then or later. Request and
  // response stay untouched until then.
  std::function<void(const HttpRequest&, const std::string& client, HttpResponse&, Done done)>
      Handle;
  // Answers a request refused on its header alone (413, 400); the connection closes after it.
  std::function<void(unsigned status, HttpResponse&)> Refuse;
  // When set, counts the connections open now.
  std::atomic<int64_t>* OpenConnections = nullptr;
};

class HttpConnection;

// The address a client is counted under: its IPv4 address, or the /64 network of its IPv6
// address, which one subscriber usually holds whole.
std::string ClientAddress(const boost::asio::ip::address& address);

// The connections of one I/O thread, so that a stop can reach them. Used on that thread only.
class HttpConnections {
 public:
  // Closes every connection that waits for a request and lets each answer under way finish
  // before its connection closes.
  void CloseAll();

 private:
  friend class HttpConnection;

  // The address a client is counted under: its IPv4 address, or the /64 network of its IPv6
  // address, which one subscriber usually holds whole.
  std::string ClientAddress(const boost::asio::ip::address& address);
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
