#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvik::server {

struct ListenAddress {
  std::string Host;
  int Port = 0;
};

// "HOST:PORT", with an IPv6 host in brackets ("[::1]:8377"); port 0 picks a free port.
std::optional<ListenAddress> ParseListenAddress(std::string_view text);

// A socket bound to an address and listening, or why it could not be ("Address already in
// use"). Closed when it goes unless released to the server that accepts on it.
class ListenSocket {
 public:
  static ListenSocket Bind(const ListenAddress& address);
  ListenSocket(ListenSocket&& other) noexcept;
  ListenSocket& operator=(ListenSocket&& other) noexcept;
  ~ListenSocket();

  bool Bound() const { return _fd >= 0; }
  const std::string& Failure() const { return _failure; }
  // The descriptor, now owned by the caller.
  int Release();

 private:
  ListenSocket() = default;
  int _fd = -1;
  std::string _failure;
};

}  // namespace zorvik::server
