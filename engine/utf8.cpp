#include "engine/utf8.h"

namespace zorvik::engine {

size_t Utf8SequenceLength(const char* at, const char* end) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(at[i]); };
  auto continuation = [&](size_t i, unsigned char low, unsigned char high) {
    return at + i < end && byte(i) >= low && byte(i) <= high;
  };
  if (at >= end) return 0;
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) return continuation(1, 0x80, 0xbf) ? 2 : 0;
  if (lead >= 0xe0 && lead <= 0xef) {
    // The second byte's range rules out overlong forms (E0) and surrogates (ED).
    unsigned char low = lead == 0xe0 ? 0xa0 : 0x80;
    unsigned char high = lead == 0xed ? 0x9f : 0xbf;
    return continuation(1, low, high) && continuation(2, 0x80, 0xbf) ? 3 : 0;
  }
  if (lead >= 0xf0 && lead <= 0xf4) {
    // Overlong forms (F0) and code points past U+10FFFF (F4) are ruled out the same way.
    unsigned char low = lead == 0xf0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xf4 ? 0x8f : 0xbf;
    return continuation(1, low, high) && continuation(2, 0x80, 0xbf) && continuation(3, 0x80, 0xbf)
               ? 4
               : 0;
  }
  return 0;
}

char32_t Utf8CodePoint(const char* at, size_t length) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(at[i]); };
  if (length <= 1) return byte(0);
  char32_t codePoint = byte(0) & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (byte(i) & 0x3f);
  return codePoint;
}

}  // namespace zorvik::engine
