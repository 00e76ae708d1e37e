#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

class Cryption;

// The cipher shared with the game server and the table download, made from the server key on
// first use.
class AES {
 public:
  static std::string Encrypt(std::string_view input);
  static std::string Decrypt(std::string_view input);
  static std::optional<std::string> TryDecrypt(std::string_view input);

 private:
  static const Cryption& Shared();
};

}  // namespace zorvik
