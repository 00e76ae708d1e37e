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

}  // namespace zorvik::server
