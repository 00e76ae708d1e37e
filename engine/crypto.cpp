/*
 * Turns bytes into Base64 and hex text, decodes Base64 strictly, and shapes random bytes into
 * numbers, GUIDs and hex strings. Both Base64 directions pack a group of three bytes or four
 * characters into one 24-bit integer and treat a short last group apart. The random helpers draw
 * from RandomBytes and differ just in how they shape what it filled in.
 */
#include "engine/crypto.h"

#include <array>
#include <vector>

namespace zorvik::engine::crypto {

namespace {

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Six-bit values of the alphabet's characters; everything else is marked invalid.
constexpr uint8_t NotBase64 = 0xff;
constexpr std::array<uint8_t, 256> MakeDecodeTable() {
  std::array<uint8_t, 256> table{};
  for (auto& entry : table) entry = NotBase64;
  // The index is the character's value, so 'A' becomes 0, 'a' 26 and '/' 63.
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

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string text;
  Base64Encode(bytes, text);
  return text;
}

void Base64Encode(std::string_view bytes, std::string& text) {
  // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8. The
  // resize comes before the input is read, so bytes must not view text.
  text.resize((bytes.size() + 2) / 3 * 4);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t whole = bytes.size() / 3 * 3;
  char* out = text.data();
  for (size_t i = 0; i < whole; i += 3, out += 4) {
    uint32_t triple = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    out[0] = Alphabet[triple >> 18];
    out[1] = Alphabet[(triple >> 12) & 63];
    out[2] = Alphabet[(triple >> 6) & 63];
    out[3] = Alphabet[triple & 63];
  }
  if (size_t left = bytes.size() - whole; left > 0) {
    // Missing bytes count as zero: the single byte 0x4d gives 0x4d0000, whose top sextets 19 and
    // 16 make "TQ==".
    uint32_t triple = (uint32_t{in[whole]} << 16) | (left == 2 ? uint32_t{in[whole + 1]} << 8 : 0);
    out[0] = Alphabet[triple >> 18];
    out[1] = Alphabet[(triple >> 12) & 63];
    out[2] = left == 2 ? Alphabet[(triple >> 6) & 63] : '=';
    out[3] = '=';
  }
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::string();
  // At least four characters are present here, so the second last one exists. "TQ==" has padding 2
  // and decodes to 4 / 4 * 3 - 2 = 1 byte.
  size_t padding = text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;
  std::string bytes(text.size() / 4 * 3 - padding, '\0');
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  // The last group is decoded apart when it is padded; '=' anywhere else is not in the table.
  const unsigned char* wholeEnd = in + text.size() - (padding > 0 ? 4 : 0);
  char* out = bytes.data();
  for (; in != wholeEnd; in += 4, out += 3) {
    uint32_t a = DecodeTable[in[0]], b = DecodeTable[in[1]], c = DecodeTable[in[2]],
             d = DecodeTable[in[3]];
    // Valid values stay within six bits even when combined, while one 0xff mark lifts the result
    // above 63, so a single test covers all four.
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

bool AesEcb::Valid() const {
  return _contexts != nullptr;
}

std::string AesEcb::Encrypt(std::string_view plain) const {
  std::string out;
  Encrypt(plain, out);
  return out;
}

int32_t RandomInt32() {
  std::array<unsigned char, 4> bytes{};
  RandomBytes(bytes);
  // Built by shifts, so the value does not depend on the machine's byte order: 01 00 00 00 is 1.
  uint32_t value = uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
                   (uint32_t{bytes[3]} << 24);
  return static_cast<int32_t>(value);
}

std::string NewGuid() {
  std::array<unsigned char, 16> bytes{};
  RandomBytes(bytes);
  // Puts version 4 in the upper half of this byte; the next line sets the variant bits 10, so hex
  // digit 17 is 8, 9, a or b.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  return ToHex(bytes);
}

std::string RandomHex(size_t chars) {
  // Rounded up for odd counts: 5 characters draw 3 bytes, and the sixth digit is cut off below.
  std::vector<unsigned char> bytes((chars + 1) / 2);
  RandomBytes(bytes);
  std::string hex = ToHex(bytes);
  hex.resize(chars);
  return hex;
}

}  // namespace zorvik::engine::crypto
