#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zorvik::engine::crypto {

// Standard alphabet, '=' padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// The same into `text`, whose memory is reused (for saves that run again and again).
void Base64Encode(std::string_view bytes, std::string& text);
// Strict: none on any character outside the alphabet, a length that is not a multiple of four,
// misplaced padding or non-zero bits left over in the last character.
std::optional<std::string> Base64Decode(std::string_view text);

// AES-128/192/256 chosen by the key length, ECB mode, PKCS#7 padding. The cipher contexts are
// made once and reused; a lock keeps one object safe to share between the server's threads.
class AesEcb {
 public:
  explicit AesEcb(std::string_view key);  // key bytes; any length but 16, 24 or 32 is invalid
  ~AesEcb();
  AesEcb(const AesEcb&) = delete;
  AesEcb& operator=(const AesEcb&) = delete;

  bool Valid() const;
  std::string Encrypt(std::string_view plain) const;  // empty when invalid
  // The same into `out`, whose memory is reused; false (out empty) when invalid.
  bool Encrypt(std::string_view plain, std::string& out) const;
  std::optional<std::string> Decrypt(
      std::string_view cipher) const;  // none on bad length or padding

 private:
  struct Contexts;
  Contexts* _contexts = nullptr;
  mutable std::mutex _lock;
};

// SHA-256 of the bytes as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

void RandomBytes(std::span<unsigned char> out);  // cryptographic
int32_t RandomInt32();                           // 4 crypto bytes, little-endian
std::string NewGuid();                           // 32 lower-case hex digits, version 4
std::string RandomHex(size_t chars);             // lower-case hex characters

}  // namespace zorvik::engine::crypto
