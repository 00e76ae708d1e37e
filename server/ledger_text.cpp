#include "server/ledger_text.h"

#include <cstdint>
#include <cstdio>

namespace zorvik::server {

namespace {

// One character of `text` starting at `at`: its code point and length in bytes, or a length
// of 0 when the bytes there are no well-formed UTF-8.
struct Utf8Char {
  uint32_t CodePoint = 0;
  size_t Length = 0;
};

Utf8Char ReadUtf8(std::string_view text, size_t at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (length == 0 || lead > 0xf4 || at + length > text.size()) return {};
  uint32_t codePoint = lead & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) return {};
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3f);
  }
  bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
  bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
  if (overlong || surrogate || codePoint > 0x10ffff) return {};
  return {codePoint, length};
}

std::string Hex(const char* format, uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(value));
  return text;
}

bool IsControl(uint32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7f && codePoint <= 0x9f) || codePoint == 0x2028 ||
         codePoint == 0x2029;
}

}  // namespace

bool HasControlCharacters(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    Utf8Char c = ReadUtf8(text, at);
    if (c.Length == 0 || IsControl(c.CodePoint)) return true;
    at += c.Length;
  }
  return false;
}

std::string EscapeListingField(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    Utf8Char c = ReadUtf8(text, at);
    if (c.Length == 0) {
      escaped += Hex("\\x%02x", static_cast<unsigned char>(text[at]));
      ++at;
      continue;
    }
    if (c.CodePoint == '\\')
      escaped += "\\\\";
    else if (c.CodePoint == '\t')
      escaped += "\\t";
    else if (c.CodePoint == '\n')
      escaped += "\\n";
    else if (c.CodePoint == '\r')
      escaped += "\\r";
    else if (c.CodePoint < 0x80 && IsControl(c.CodePoint))
      escaped += Hex("\\x%02x", c.CodePoint);
    else if (IsControl(c.CodePoint))
      escaped += Hex("\\u%04x", c.CodePoint);
    else
      escaped.append(text.substr(at, c.Length));
    at += c.Length;
  }
  return escaped;
}

}  // namespace zorvik::server
