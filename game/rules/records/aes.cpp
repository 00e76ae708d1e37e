/*
 * Routes the static cipher calls to one Cryption object that they all share.
 */
#include "game/rules/records/aes.h"

#include "game/rules/records/cryption.h"

namespace zorvik {

const Cryption& AES::Shared() {
  // A function-local static is built once, on the first call, even with several threads.
  static const Cryption cryption(ZORVIK_SERVER_KEY);
  return cryption;
}

std::string AES::Encrypt(std::string_view input) {
  return Shared().ConductEncryption(input);
}

std::string AES::Decrypt(std::string_view input) {
  return Shared().ConductDecrypt(input);
}

std::optional<std::string> AES::TryDecrypt(std::string_view input) {
  return Shared().TryDecrypt(input);
}

}  // namespace zorvik
