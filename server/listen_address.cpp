/*
 * Turns a "HOST:PORT" text into an address and opens a listening TCP socket on it. The text is
 * checked for form; whether the host exists shows when Bind resolves it. Bind reports a failed
 * resolve, bind or listen through the returned object rather than by throwing, and the descriptor
 * has one owner at a time, passed on by a move or by Release.
 */
#include "server/listen_address.h"

#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <charconv>
#include <utility>

namespace zorvik::server {

std::optional<ListenAddress> ParseListenAddress(std::string_view text) {
  // The last colon splits: "[::1]:8377" gives host "[::1]" and port "8377". An unbracketed
  // "::1:80" would give host "::1", which still holds a colon and is refused as ambiguous.
  size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  std::string_view port = text.substr(colon + 1);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return std::nullopt;
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    return std::nullopt;
  }
  int number = -1;
  auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  // from_chars takes no leading blank or plus sign, and `end` must reach the last character, so
  // "+80" and "80x" both fail.
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || number < 0 ||
      number > 65535)
    return std::nullopt;
  return ListenAddress{std::string(host), number};
}

ListenSocket ListenSocket::Bind(const ListenAddress& address) {
  namespace asio = boost::asio;
  using tcp = asio::ip::tcp;
  ListenSocket socket;
  asio::io_context context{1};
  boost::system::error_code error;
  tcp::resolver resolver(context);
  auto endpoints = resolver.resolve(address.Host, std::to_string(address.Port),
                                    tcp::resolver::numeric_service | tcp::resolver::passive, error);
  if (!error && endpoints.empty()) error = asio::error::host_not_found;
  tcp::acceptor acceptor(context);
  if (!error) {
    tcp::endpoint endpoint = endpoints.begin()->endpoint();
    acceptor.open(endpoint.protocol(), error);
    // Address reuse lets a restarted server bind at once; port sharing is left off so that a
    // second server on the same port fails instead of splitting the players between two stores.
    if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  }
  // Releasing takes the descriptor out of the acceptor, whose destructor would otherwise close it
  // at the end of Bind.
  if (!error) socket._fd = acceptor.release(error);
  if (error) socket._failure = error.message();
  return socket;
}

ListenSocket::ListenSocket(ListenSocket&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _failure(std::move(other._failure)) {}

ListenSocket& ListenSocket::operator=(ListenSocket&& other) noexcept {
  if (this != &other) {
    if (_fd >= 0) ::close(_fd);
    _fd = std::exchange(other._fd, -1);
    _failure = std::move(other._failure);
  }
  return *this;
}

ListenSocket::~ListenSocket() {
  if (_fd >= 0) ::close(_fd);
}

int ListenSocket::Release() {
  return std::exchange(_fd, -1);
}

}  // namespace zorvik::server
