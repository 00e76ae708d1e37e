/*
 * Serves one client as a chain of asynchronous steps: read the header, read the body, let the
 * handler answer, write, and start again while the connection is kept alive. Each pending step
 * holds a shared pointer to the HttpConnection, so the object ends when no step is left. A new
 * step starts only after the last one finished, which is why buffer, parser and response need no
 * lock. The set of open connections does need one, because a connection may end on another thread.
 * A refusal is written first, then the client's remaining bytes are drained before closing.
 */
#include "server/http_connection.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <optional>
#include <string_view>

namespace zorvik::server {

namespace beast = boost::beast;
namespace http = boost::beast::http;

namespace {

// A header that is not HTTP or breaks a limit, as opposed to a client that left or timed out.
constexpr auto kDrainTime = std::chrono::seconds(1);
constexpr size_t kDrainChunk = 16 * 1024;

bool IsMalformed(beast::error_code error) {
  // A timeout or reset has another category, and a client that left shows as end_of_stream or
  // partial_message; those close without an answer.
  return error && error.category() == make_error_code(http::error::bad_method).category() &&
         error != http::error::end_of_stream && error != http::error::partial_message;
}

}  // namespace

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  // Handlers, limits and the connection set are held by reference and must outlive the connection.
  HttpConnection(boost::asio::ip::tcp::socket socket, const HttpHandlers& handlers,
                 const HttpLimits& limits, HttpConnections& connections)
      : _stream(std::move(socket)),
        _handlers(handlers),
        _limits(limits),
        _connections(connections) {
    if (_handlers.OpenConnections) ++*_handlers.OpenConnections;
    std::lock_guard lock(_connections._openMutex);
    _connections._open.insert(this);
  }
  ~HttpConnection() {
    if (_handlers.OpenConnections) --*_handlers.OpenConnections;
    std::lock_guard lock(_connections._openMutex);
    _connections._open.erase(this);
  }

  void ReadHeader() {
    if (_connections._closing) return Close();
    _waiting = true;
    // A parser takes one message, so each request gets a new one. `_buffer` stays, as it may
    // already hold the start of the next request.
    _parser.emplace();
    _parser->header_limit(static_cast<std::uint32_t>(_limits.MaxHeaderBytes));
    _parser->body_limit(_limits.MaxBodyBytes);
    _stream.expires_after(_limits.RequestTimeout);
    http::async_read_header(
        _stream, _buffer, *_parser,
        [self = shared_from_this()](beast::error_code error, size_t) { self->OnHeader(error); });
  }

  // Called by a stop: a connection waiting for a request closes now, one answering closes after.
  void CloseIfWaiting() {
    if (_waiting) Close();
  }

 private:
  void OnHeader(beast::error_code error) {
    _waiting = false;
    // Tested first, because IsMalformed would match this error too and answer 400.
    if (error == http::error::body_limit) return Refuse(413);
    if (IsMalformed(error)) return Refuse(400);
    if (error) return Close();
    auto expect = _parser->get()[http::field::expect];
    if (beast::iequals(expect, "100-continue")) {
      // Static, since the write runs on after this function returns.
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      boost::asio::async_write(_stream, boost::asio::buffer(kContinue.data(), kContinue.size()),
                               [self = shared_from_this()](beast::error_code error, size_t) {
                                 if (error) return self->Close();
                                 self->ReadBody();
                               });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    _stream.expires_after(_limits.RequestTimeout);
    http::async_read(
        _stream, _buffer, *_parser,
        [self = shared_from_this()](beast::error_code error, size_t) { self->OnRequest(error); });
  }

  void OnRequest(beast::error_code error) {
    if (error == http::error::body_limit) return Refuse(413);
    if (error) return Close();
    const HttpRequest& request = _parser->get();
    _response = {};
    _response.version(request.version());
    // The work guard keeps this thread's context running while the answer is under way.
    _handlers.Handle(
        request, _response,
        [self = shared_from_this(), guard = boost::asio::make_work_guard(_stream.get_executor())](
            std::function<void()> finish) {
          // Posting brings `finish` to the connection's thread, and even a handler that answers at
          // once returns before its response is completed and written.
          boost::asio::post(self->_stream.get_executor(), [self, finish = std::move(finish)] {
            if (finish) finish();
            self->OnAnswered();
          });
        });
  }

  void OnAnswered() {
    // Set after the handler, so a stop that came while it worked still ends the connection after
    // this answer.
    _response.keep_alive(_parser->get().keep_alive() && !_connections._closing);
    Write();
  }

  void Refuse(unsigned status) {
    _response = {};
    _handlers.Refuse(status, _response);
    _response.keep_alive(false);
    _refused = true;
    Write();
  }

  void Write() {
    _response.prepare_payload();
    _stream.expires_after(_limits.RequestTimeout);
    http::async_write(_stream, _response,
                      [self = shared_from_this()](beast::error_code error, size_t) {
                        // Comes before the keep-alive test, which would close a refused connection
                        // at once.
                        if (!error && self->_refused) return self->Drain();
                        if (error || !self->_response.keep_alive()) return self->Close();
                        self->ReadHeader();
                      });
  }

  // A refused client may still be sending the body it announced. Closing with its bytes
  // unread would reset the connection and could destroy the refusal before the client reads
  // it, so the rest is read and dropped for a moment first.
  void Drain() {
    beast::error_code ignored;
    _stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    // Set once for the whole drain, not for each read, so a client that keeps sending is cut off
    // after kDrainTime.
    _stream.expires_after(kDrainTime);
    _drain = std::make_unique<char[]>(kDrainChunk);
    DrainSome();
  }

  void DrainSome() {
    _stream.async_read_some(boost::asio::buffer(_drain.get(), kDrainChunk),
                            [self = shared_from_this()](beast::error_code error, size_t) {
                              if (error) return self->Close();
                              self->DrainSome();
                            });
  }

  void Close() {
    beast::error_code ignored;
    // Errors are ignored because the socket may be closed already, for example when a stop closed
    // it and the cancelled read then ends here.
    _stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    _stream.socket().close(ignored);
  }

  beast::tcp_stream _stream;
  beast::flat_buffer _buffer;
  std::optional<http::request_parser<http::string_body>> _parser;
  HttpResponse _response;
  const HttpHandlers& _handlers;
  const HttpLimits& _limits;
  HttpConnections& _connections;
  bool _waiting = false;
  bool _refused = false;
  std::unique_ptr<char[]> _drain;
};

void HttpConnections::CloseAll() {
  _closing = true;
  // Closing cancels the reads; their handlers run later and end the connections.
  std::lock_guard lock(_openMutex);
  // The lock is held here and the destructor takes it too, so CloseIfWaiting must not drop the
  // last hold on a connection; the cancelled read still has one.
  for (HttpConnection* connection : _open) connection->CloseIfWaiting();
}

void ServeHttpConnection(boost::asio::ip::tcp::socket socket, const HttpHandlers& handlers,
                         const HttpLimits& limits, HttpConnections& connections) {
  beast::error_code ignored;
  socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
  // ReadHeader uses shared_from_this, so it runs after make_shared and not in the constructor.
  // From then on the pending read keeps the connection alive.
  std::make_shared<HttpConnection>(std::move(socket), handlers, limits, connections)->ReadHeader();
}

}  // namespace zorvik::server
