/*
 * Wraps the engine's AES cipher in Base64, so that cipher text can travel as ordinary text;
 * decryption undoes the two steps in reverse order.
 */
#include "game/rules/records/cryption.h"

#include "engine/log.h"

namespace zorvik {

Cryption::Cryption(std::string_view key) : _cipher(key) {
  // A bad key is only logged here; the object still exists, and Valid() tells callers about it.
  if (!_cipher.Valid())
    engine::Log::Error("Cryption: a key of " + std::to_string(key.size()) +
                       " bytes is not an AES key (16 or 32 bytes)");
}

std::string Cryption::ConductEncryption(std::string_view input) const {
  return engine::crypto::Base64Encode(_cipher.Encrypt(input));
}

std::string Cryption::ConductDecrypt(std::string_view input) const {
  auto plain = TryDecrypt(input);
  if (!plain) {
    engine::Log::Error("Cryption: the text is not cipher text of this key");
    return {};
  }
  return *std::move(plain);
}

std::optional<std::string> Cryption::TryDecrypt(std::string_view input) const {
  auto bytes = engine::crypto::Base64Decode(input);
  if (!bytes) return std::nullopt;
  return _cipher.Decrypt(*bytes);
}

}  // namespace zorvik
