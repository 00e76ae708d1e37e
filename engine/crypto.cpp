#include "engine/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <random>
#include <vector>

namespace zorvik::engine::crypto {

namespace {

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t AesBlock = 16;

// Six-bit values of the alphabet's characters; everything else is marked invalid.
constexpr uint8_t NotBase64 = 0xff;
constexpr std::array<uint8_t, 256> MakeDecodeTable() {
  std::array<uint8_t, 256> table{};
  for (auto& entry : table) entry = NotBase64;
  for (size_t i = 0; i < Alphabet.size(); ++i)
    table[static_cast<unsigned char>(Alphabet[i])] = static_cast<uint8_t>(i);
  return table;
}
constexpr std::array<uint8_t, 256> DecodeTable = MakeDecodeTable();

std::string ToHex(std::span<const unsigned char> bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    hex.push_back(Digits[byte >> 4]);
    hex.push_back(Digits[byte & 0x0f]);
  }
  return hex;
}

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

std::string Base64Encode(std::string_view bytes) {
  std::string text;
  Base64Encode(bytes, text);
  return text;
}

void Base64Encode(std::string_view bytes, std::string& text) {
  // OpenSSL's block encoder: the standard alphabet and padding, no line breaks, and a closing
  // zero byte that is cut off again.
  text.resize((bytes.size() + 2) / 3 * 4 + 1);
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes),
                                static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(written));
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::string();
  size_t padding = text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;
  std::string bytes(text.size() / 4 * 3 - padding, '\0');
  const unsigned char* in = Bytes(text);
  // The last group is decoded apart when it is padded; '=' anywhere else is not in the table.
  const unsigned char* wholeEnd = in + text.size() - (padding > 0 ? 4 : 0);
  char* out = bytes.data();
  for (; in != wholeEnd; in += 4, out += 3) {
    uint32_t a = DecodeTable[in[0]], b = DecodeTable[in[1]], c = DecodeTable[in[2]],
             d = DecodeTable[in[3]];
    if ((a | b | c | d) > 63) return std::nullopt;
    uint32_t quad = (a << 18) | (b << 12) | (c << 6) | d;
    out[0] = static_cast<char>(quad >> 16);
    out[1] = static_cast<char>((quad >> 8) & 0xff);
    out[2] = static_cast<char>(quad & 0xff);
  }
  if (padding > 0) {
    uint32_t a = DecodeTable[in[0]], b = DecodeTable[in[1]];
    uint32_t c = padding == 1 ? DecodeTable[in[2]] : 0;
    if ((a | b | c) > 63) return std::nullopt;
    uint32_t quad = (a << 18) | (b << 12) | (c << 6);
    // Bits below the last whole byte must be zero, or two texts would decode to the same bytes.
    if ((quad & (padding == 1 ? 0xffu : 0xffffu)) != 0) return std::nullopt;
    out[0] = static_cast<char>(quad >> 16);
    if (padding == 1) out[1] = static_cast<char>((quad >> 8) & 0xff);
  }
  return bytes;
}

struct AesEcb::Contexts {
  EVP_CIPHER_CTX* Encrypt = nullptr;
  EVP_CIPHER_CTX* Decrypt = nullptr;
};

AesEcb::AesEcb(std::string_view key) {
  const EVP_CIPHER* cipher = CipherForKeyLength(key.size());
  if (cipher == nullptr) return;
  auto* contexts = new Contexts{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_new()};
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

bool AesEcb::Valid() const {
  return _contexts != nullptr;
}

std::string AesEcb::Encrypt(std::string_view plain) const {
  std::string out;
  Encrypt(plain, out);
  return out;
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
  out.resize(static_cast<size_t>(written + final));
  return out;
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    return {};
  static const char* kHex = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

void RandomBytes(std::span<unsigned char> out) {
  if (out.empty()) return;
  if (RAND_bytes(out.data(), static_cast<int>(out.size())) == 1) return;
  // The system generator is the fallback should OpenSSL ever fail to seed itself.
  std::random_device device;
  for (unsigned char& byte : out) byte = static_cast<unsigned char>(device() & 0xff);
}

int32_t RandomInt32() {
  std::array<unsigned char, 4> bytes{};
  RandomBytes(bytes);
  uint32_t value = uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
                   (uint32_t{bytes[3]} << 24);
  return static_cast<int32_t>(value);
}

std::string NewGuid() {
  std::array<unsigned char, 16> bytes{};
  RandomBytes(bytes);
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  return ToHex(bytes);
}

std::string RandomHex(size_t chars) {
  std::vector<unsigned char> bytes((chars + 1) / 2);
  RandomBytes(bytes);
  std::string hex = ToHex(bytes);
  hex.resize(chars);
  return hex;
}

}  // namespace zorvik::engine::crypto
