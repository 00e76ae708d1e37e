#include "web/platform/browser_library.h"

#include "engine/crypto.h"

// Cryptographic bytes from the browser's generator (also in node).
namespace zorvik::engine::crypto {

void RandomBytes(std::span<unsigned char> out) {
  if (out.empty()) return;
  zorvik_random_bytes(out.data(), static_cast<int>(out.size()));
}

}  // namespace zorvik::engine::crypto
