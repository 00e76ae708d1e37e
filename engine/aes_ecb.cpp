/*
 * Encrypts and decrypts whole messages with AES in ECB mode under one key, through OpenSSL. The
 * constructor sets the key up once, in a context for each direction, and Encrypt and Decrypt only
 * restart theirs for each message. Both take the same lock, since a context holds the state of the
 * message in progress. A key of another length or a failed setup leaves no contexts, and both
 * methods then report failure.
 */
#include <openssl/evp.h>

#include "engine/crypto.h"

// The save and server cipher on OpenSSL.
namespace zorvik::engine::crypto {

namespace {

constexpr size_t AesBlock = 16;

const EVP_CIPHER* CipherForKeyLength(size_t length) {
  switch (length) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      return nullptr;
  }
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

struct AesEcb::Contexts {
  EVP_CIPHER_CTX* Encrypt = nullptr;
  EVP_CIPHER_CTX* Decrypt = nullptr;
};

AesEcb::AesEcb(std::string_view key) {
  const EVP_CIPHER* cipher = CipherForKeyLength(key.size());
  if (cipher == nullptr) return;
  auto* contexts = new Contexts{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_new()};
  // The checks stop at the first failure, so a null context is never initialised; freeing a null
  // one below does nothing.
  bool ready = contexts->Encrypt != nullptr && contexts->Decrypt != nullptr &&
               EVP_EncryptInit_ex(contexts->Encrypt, cipher, nullptr, Bytes(key), nullptr) == 1 &&
               EVP_DecryptInit_ex(contexts->Decrypt, cipher, nullptr, Bytes(key), nullptr) == 1;
  if (!ready) {
    EVP_CIPHER_CTX_free(contexts->Encrypt);
    EVP_CIPHER_CTX_free(contexts->Decrypt);
    delete contexts;
    return;
  }
  _contexts = contexts;
}

AesEcb::~AesEcb() {
  if (_contexts == nullptr) return;
  EVP_CIPHER_CTX_free(_contexts->Encrypt);
  EVP_CIPHER_CTX_free(_contexts->Decrypt);
  delete _contexts;
}

bool AesEcb::Encrypt(std::string_view plain, std::string& out) const {
  if (_contexts == nullptr) {
    out.clear();
    return false;
  }
  std::lock_guard guard(_lock);
  EVP_CIPHER_CTX* context = _contexts->Encrypt;
  // Initialising with nulls keeps the cipher and key and starts a fresh message.
  if (EVP_EncryptInit_ex(context, nullptr, nullptr, nullptr, nullptr) != 1) {
    out.clear();
    return false;
  }
  // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes become 16, and 16 become 32.
  out.resize(plain.size() + AesBlock);  // over the old bytes: no fill when the size is the same
  auto* buffer = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int final = 0;
  if (EVP_EncryptUpdate(context, buffer, &written, Bytes(plain), static_cast<int>(plain.size())) !=
          1 ||
      EVP_EncryptFinal_ex(context, buffer + written, &final) != 1) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(written + final));
  return true;
}

std::optional<std::string> AesEcb::Decrypt(std::string_view cipher) const {
  // Padded output is whole blocks and at least one, so any other length cannot come from Encrypt.
  if (_contexts == nullptr || cipher.empty() || cipher.size() % AesBlock != 0) return std::nullopt;
  std::lock_guard guard(_lock);
  EVP_CIPHER_CTX* context = _contexts->Decrypt;
  if (EVP_DecryptInit_ex(context, nullptr, nullptr, nullptr, nullptr) != 1) return std::nullopt;
  std::string out(cipher.size() + AesBlock, '\0');
  auto* buffer = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int final = 0;
  if (EVP_DecryptUpdate(context, buffer, &written, Bytes(cipher),
                        static_cast<int>(cipher.size())) != 1 ||
      EVP_DecryptFinal_ex(context, buffer + written, &final) != 1)
    return std::nullopt;
  // The final step drops the padding: 32 bytes that hold 16 of text leave written at 16 and final
  // at 0, and the 48-byte buffer is cut to 16.
  out.resize(static_cast<size_t>(written + final));
  return out;
}

}  // namespace zorvik::engine::crypto
