/*
 * Scans JSON text from front to back, one piece at a time, without building a document. The typed
 * reads skip whitespace and pass the token to a scanner, all sharing one position. A failed string
 * or number can leave that position inside the token, so the caller has to give up there. The
 * string and number scanners accept a null output, which lets skipping and reading share one
 * grammar. A value kept as a document is first measured by skipping it, then parsed from that
 * slice.
 */
#include "engine/json_reader.h"

#include <cstdint>

#include "engine/json.h"
#include "engine/utf8.h"

namespace zorvik::engine {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Stands for itself inside a string: ASCII from the space up, other than the quote and the
// backslash.
bool IsPlain(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The range decides the length: 0xe9 is below 0x800 and becomes the two bytes c3 a9. Surrogates
// must be refused or combined before this call, as ScanEscape does.
void AppendUtf8(std::string& out, uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xc0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3f));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xe0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (codePoint & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (codePoint & 0x3f));
  }
}

}  // namespace

// The reader keeps pointers into the text, so the text must outlive it and the name views ReadKey
// returns.
JsonReader::JsonReader(std::string_view text)
    : _next(text.data()), _end(text.data() + text.size()) {
  // Like the document parser, a byte order mark is allowed before everything else.
  if (text.starts_with(ByteOrderMark)) _next += ByteOrderMark.size();
}

bool JsonReader::ReadNull() {
  SkipWhitespace();
  // On any other value the position stays at its first character, so a typed read can follow.
  return _next != _end && *_next == 'n' && ScanWord("null");
}

bool JsonReader::ReadBool(bool& out) {
  SkipWhitespace();
  if (_next == _end) return false;
  // Any first letter other than t selects "false", and ScanWord then refuses whatever is not that
  // word. The output is overwritten even when the read fails.
  out = *_next == 't';
  return ScanWord(out ? "true" : "false");
}

bool JsonReader::ReadNumber(json_detail::JsonNumber& out) {
  SkipWhitespace();
  return ScanNumber(&out);
}

bool JsonReader::ReadString(std::string& out) {
  SkipWhitespace();
  return ScanString(&out);
}

bool JsonReader::ReadKey(std::string_view& key) {
  SkipWhitespace();
  if (_next == _end || *_next != '"') return false;
  // A name of plain characters is used where it stands; only escapes need a copy.
  const char* start = _next + 1;
  const char* at = start;
  while (at != _end && IsPlain(*at)) ++at;
  if (at != _end && *at == '"') {
    key = std::string_view(start, static_cast<size_t>(at - start));
    _next = at + 1;
  } else {
    // Characters beyond ASCII end the quick scan too. The position is still at the opening quote,
    // so ScanString starts again from there, and the next name that takes this path overwrites the
    // copy.
    if (!ScanString(&_key)) return false;
    key = _key;
  }
  return Consume(':');
}

bool JsonReader::ReadDocument(Json& out) {
  SkipWhitespace();
  const char* start = _next;
  // Skipping finds where the value ends, so the parser gets exactly this value and not the text
  // after it.
  if (!SkipValue()) return false;
  std::optional<Json> json = ParseJson(std::string_view(start, static_cast<size_t>(_next - start)));
  if (!json) return false;
  out = std::move(*json);
  return true;
}

bool JsonReader::AtEnd() {
  SkipWhitespace();
  return _next == _end;
}

// The string holds one opening bracket for each container still open. For {"a":[1,2]} it grows to
// "{[" and shrinks back to empty, at which point the whole value has been passed.
bool JsonReader::SkipValue() {
  // Iterative, so that deep nesting in text cannot exhaust the stack.
  std::string open;
  while (true) {
    SkipWhitespace();
    if (_next == _end) return false;
    bool ended = true;
    if (*_next == '{' || *_next == '[') {
      char opening = *_next++;
      // An empty container closes at once and is never pushed; it counts as a finished value, like
      // a scalar.
      if (!Consume(opening == '{' ? '}' : ']')) {
        open += opening;
        ended = false;
        std::string_view key;
        // In an object the name and colon are consumed here, so the next turn of the loop always
        // starts at a value.
        if (opening == '{' && !ReadKey(key)) return false;
      }
    } else if (!ScanScalar()) {
      return false;
    }
    // A finished value may also finish the containers around it, so closing brackets are taken
    // until a comma announces another value or nothing is open. A comma must be followed by a
    // value, which refuses [1,].
    while (ended && !open.empty()) {
      if (Consume(',')) {
        std::string_view key;
        if (open.back() == '{' && !ReadKey(key)) return false;
        ended = false;
      } else if (Consume(open.back() == '{' ? '}' : ']')) {
        open.pop_back();
      } else {
        return false;
      }
    }
    if (ended) return true;
  }
}

bool JsonReader::ScanScalar() {
  if (_next == _end) return false;
  switch (*_next) {
    case '"':
      return ScanString(nullptr);
    case 't':
      return ScanWord("true");
    case 'f':
      return ScanWord("false");
    case 'n':
      return ScanWord("null");
    default:
      return ScanNumber(nullptr);
  }
}

// What follows the word is not examined: "nullx" passes here, and the x fails when the caller
// looks for punctuation or the end.
bool JsonReader::ScanWord(std::string_view word) {
  if (static_cast<size_t>(_end - _next) < word.size() ||
      std::string_view(_next, word.size()) != word)
    return false;
  _next += word.size();
  return true;
}

bool JsonReader::ScanString(std::string* out) {
  if (_next == _end || *_next != '"') return false;
  ++_next;
  if (out != nullptr) out->clear();
  // Start of the run not yet appended. Plain and multi-byte characters only extend it; an escape
  // or the closing quote flushes it.
  const char* copied = _next;
  while (_next != _end) {
    while (_next != _end && IsPlain(*_next)) ++_next;
    if (_next == _end) break;
    auto c = static_cast<unsigned char>(*_next);
    if (c == '"') {
      if (out != nullptr) out->append(copied, _next);
      ++_next;
      return true;
    }
    if (c == '\\') {
      if (out != nullptr) out->append(copied, _next);
      if (!ScanEscape(out)) return false;
      // The escape has appended its own character, so the next run starts after it.
      copied = _next;
    } else if (c < 0x20) {
      return false;
    } else {
      size_t length = Utf8SequenceLength(_next, _end);
      if (length == 0) return false;
      _next += length;
    }
  }
  return false;
}

bool JsonReader::ScanEscape(std::string* out) {
  auto fourHex = [this](uint32_t& value) {
    if (_end - _next < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
      int digit = HexValue(*_next++);
      if (digit < 0) return false;
      value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return true;
  };
  ++_next;  // the backslash
  if (_next == _end) return false;
  char kind = *_next++;
  char plain = 0;
  switch (kind) {
    case '"':
    case '\\':
    case '/':
      plain = kind;
      break;
    case 'b':
      plain = '\b';
      break;
    case 'f':
      plain = '\f';
      break;
    case 'n':
      plain = '\n';
      break;
    case 'r':
      plain = '\r';
      break;
    case 't':
      plain = '\t';
      break;
    case 'u': {
      uint32_t codePoint = 0;
      if (!fourHex(codePoint)) return false;
      if (codePoint >= 0xdc00 && codePoint <= 0xdfff) return false;
      if (codePoint >= 0xd800 && codePoint <= 0xdbff) {
        // A high surrogate is only whole with the low one escaped right after it.
        uint32_t low = 0;
        if (!ScanWord("\\u") || !fourHex(low) || low < 0xdc00 || low > 0xdfff) return false;
        codePoint = 0x10000 + ((codePoint - 0xd800) << 10) + (low - 0xdc00);
      }
      if (out != nullptr) AppendUtf8(*out, codePoint);
      return true;
    }
    default:
      return false;
  }
  if (out != nullptr) *out += plain;
  return true;
}

bool JsonReader::ScanNumber(json_detail::JsonNumber* out) {
  using json_detail::JsonNumber;
  const char* start = _next;
  bool negative = _next != _end && *_next == '-';
  if (negative) ++_next;
  if (_next == _end || !IsDigit(*_next)) return false;
  // A leading zero stands alone, so "01" stops after the 0 and the 1 is left for the caller to
  // refuse.
  if (*_next == '0') {
    ++_next;
  } else {
    while (_next != _end && IsDigit(*_next)) ++_next;
  }
  bool integral = true;
  if (_next != _end && *_next == '.') {
    ++_next;
    if (_next == _end || !IsDigit(*_next)) return false;
    while (_next != _end && IsDigit(*_next)) ++_next;
    integral = false;
  }
  if (_next != _end && (*_next == 'e' || *_next == 'E')) {
    ++_next;
    if (_next != _end && (*_next == '+' || *_next == '-')) ++_next;
    if (_next == _end || !IsDigit(*_next)) return false;
    while (_next != _end && IsDigit(*_next)) ++_next;
    integral = false;
  }
  // A skipped number is checked for grammar only, so its size does not matter here.
  if (out == nullptr) return true;

  if (integral) {
    uint64_t magnitude = 0;
    bool fits = true;
    for (const char* digit = start + (negative ? 1 : 0); digit != _next && fits; ++digit) {
      auto value = static_cast<uint64_t>(*digit - '0');
      // Tested before multiplying, since unsigned overflow would wrap silently. After
      // 1844674407370955161 a final 5 still fits, giving 2^64 - 1, while a 6 does not.
      fits = magnitude <= (UINT64_MAX - value) / 10;
      magnitude = magnitude * 10 + value;
    }
    const uint64_t signedLimit = uint64_t{1} << 63;
    if (fits && !negative) {
      *out = {JsonNumber::EKind::Unsigned, magnitude, 0, 0};
      return true;
    }
    if (fits && magnitude <= signedLimit) {
      // The magnitude 2^63 has no positive int64_t, so it is mapped to the minimum directly
      // instead of being negated.
      int64_t value = magnitude == signedLimit ? INT64_MIN : -static_cast<int64_t>(magnitude);
      *out = {JsonNumber::EKind::Signed, 0, value, 0};
      return true;
    }
    // Integers beyond 64 bits become doubles, as in the document parser.
  }
  double value = 0;
  auto [end, error] = std::from_chars(start, _next, value);
  // A number such as 1e400 is reported as out of range and refused.
  if (error != std::errc() || end != _next) return false;
  *out = {JsonNumber::EKind::Float, 0, 0, value};
  return true;
}

}  // namespace zorvik::engine
