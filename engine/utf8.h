#pragma once

#include <cstddef>

namespace zorvik::engine {

// The length of the well-formed UTF-8 sequence that starts at `at` (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 when the bytes there are not one.
size_t Utf8SequenceLength(const char* at, const char* end);

// The code point of the well-formed sequence of `length` bytes at `at` (a length that
// Utf8SequenceLength gave).
char32_t Utf8CodePoint(const char* at, size_t length);

}  // namespace zorvik::engine
