#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto.h"
#include "game/rules/records/i_cryption.h"

namespace zorvik {

// AES in ECB mode with PKCS#7 padding over UTF-8 text, the cipher text carried as Base64. The
// key's bytes choose the strength: 16 give AES-128, 32 give AES-256.
class Cryption : public ICryption {
 public:
  explicit Cryption(std::string_view key);

  bool Valid() const { return _cipher.Valid(); }
  std::string ConductEncryption(std::string_view input) const override;
  // Logs and answers an empty text when `input` is not Base64 of cipher text made with this key.
  std::string ConductDecrypt(std::string_view input) const override;
  // None when `input` is not Base64 of cipher text made with this key.
  std::optional<std::string> TryDecrypt(std::string_view input) const;

 private:
  engine::crypto::AesEcb _cipher;
};

}  // namespace zorvik
