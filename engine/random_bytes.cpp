#include <openssl/rand.h>

#include <random>

#include "engine/crypto.h"

namespace zorvik::engine::crypto {

void RandomBytes(std::span<unsigned char> out) {
  if (out.empty()) return;
  if (RAND_bytes(out.data(), static_cast<int>(out.size())) == 1) return;
  // The system generator is the fallback should OpenSSL ever fail to seed itself.
  std::random_device device;
  for (unsigned char& byte : out) byte = static_cast<unsigned char>(device() & 0xff);
}

}  // namespace zorvik::engine::crypto
