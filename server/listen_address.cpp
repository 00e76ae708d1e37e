/*
 * Splits the text at its last colon and accepts it only if both halves pass.
 */
#include "server/listen_address.h"

#include <charconv>

namespace zorvik::server {

std::optional<ListenAddress> ParseListenAddress(std::string_view text) {
  // The last colon is the one before the port: "[::1]:8377" gives "[::1]" and "8377".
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
  // Checking `end` refuses trailing characters: "80x" parses as 80 but stops early.
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || number < 0 ||
      number > 65535)
    return std::nullopt;
  return ListenAddress{std::string(host), number};
}

}  // namespace zorvik::server
