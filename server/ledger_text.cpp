/*
 * Walks text one UTF-8 character at a time to find or escape what would upset a listing. Both
 * public functions step with ReadUtf8 and judge with IsControl, so whatever the check reports the
 * escaper also rewrites.
 */
#include "server/ledger_text.h"

#include <cstdint>
#include <cstdio>

#include "engine/utf8.h"

namespace zorvik::server {

namespace {

// One character of `text` starting at `at`: its code point and length in bytes, or a length
// of 0 when the bytes there are no well-formed UTF-8.
struct Utf8Char {
  uint32_t CodePoint = 0;
  size_t Length = 0;
};

Utf8Char ReadUtf8(std::string_view text, size_t at) {
  const char* start = text.data() + at;
  size_t length = engine::Utf8SequenceLength(start, text.data() + text.size());
  if (length == 0) return {};
  return {static_cast<uint32_t>(engine::Utf8CodePoint(start, length)), length};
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
      // The cast stops sign extension: byte 0xff gives \xff, not \xffffffff. Only one byte is
      // skipped, so a whole character right after it is still read.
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
