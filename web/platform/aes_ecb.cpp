#include "web/platform/browser_library.h"

#include <cstdlib>

#include "engine/crypto.h"

// The save and server cipher in the browser: AES in ECB mode with PKCS#7 padding from the page's
// cipher library (globalThis.zorvikCipher, set up by the page from an npm package before the game
// starts), so the same bytes come out as on the desktop.

namespace zorvik::engine::crypto {

namespace {
constexpr size_t AesBlock = 16;

std::optional<std::string> Run(bool encrypt, const std::string& key, std::string_view data) {
  char* out = nullptr;
  int length = zorvik_cipher_run(encrypt ? 1 : 0, key.data(), static_cast<int>(key.size()),
                                 data.data(), static_cast<int>(data.size()), &out);
  if (length < 0) return std::nullopt;
  std::string result(out, static_cast<size_t>(length));
  std::free(out);
  return result;
}
}  // namespace

struct AesEcb::Contexts {
  std::string Key;
};

AesEcb::AesEcb(std::string_view key) {
  if (key.size() != 16 && key.size() != 24 && key.size() != 32) return;
  if (!zorvik_cipher_ready()) return;
  _contexts = new Contexts{std::string(key)};
}

AesEcb::~AesEcb() {
  delete _contexts;
}

bool AesEcb::Encrypt(std::string_view plain, std::string& out) const {
  out.clear();
  if (_contexts == nullptr) return false;
  auto result = Run(true, _contexts->Key, plain);
  if (!result) return false;
  out = std::move(*result);
  return true;
}

std::optional<std::string> AesEcb::Decrypt(std::string_view cipher) const {
  if (_contexts == nullptr || cipher.empty() || cipher.size() % AesBlock != 0) return std::nullopt;
  return Run(false, _contexts->Key, cipher);
}

}  // namespace zorvik::engine::crypto
