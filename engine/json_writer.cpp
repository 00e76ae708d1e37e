#include "engine/json_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/json.h"
#include "engine/utf8.h"

namespace zorvik::engine::json_detail {

namespace {

void AppendEscaped(JsonSink& out, unsigned char c) {
  switch (c) {
    case '\b':
      out.Literal("\\b");
      return;
    case '\t':
      out.Literal("\\t");
      return;
    case '\n':
      out.Literal("\\n");
      return;
    case '\f':
      out.Literal("\\f");
      return;
    case '\r':
      out.Literal("\\r");
      return;
    case '"':
      out.Literal("\\\"");
      return;
    case '\\':
      out.Literal("\\\\");
      return;
    default:
      break;
  }
  static constexpr char Digits[] = "0123456789abcdef";
  char* at = out.Room(6);
  std::memcpy(at, "\\u00", 4);
  at[4] = Digits[c >> 4];
  at[5] = Digits[c & 0x0f];
  out.Advance(6);
}

}  // namespace

void JsonSink::Grow(size_t count) {
  // The string's whole length is room; the true length comes back when the sink goes. Room is
  // filled when it is made, so within the memory the string already has (a text written over
  // the last one of about its size), only a little more is made at a time.
  const size_t at = Size();
  const size_t needed = at + count;
  if (needed <= _out.capacity())
    _out.resize(std::min(_out.capacity(), std::max(needed, _out.size() + 4096)));
  else
    _out.resize(std::max({_out.size() * 2, needed, size_t{256}}));
  Point(at);
}

namespace {

// The decimal digits of a number, two at a time from a table; the end of what was written.
constexpr std::array<char, 200> MakeDigitPairs() {
  std::array<char, 200> pairs{};
  for (size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}
constexpr std::array<char, 200> DigitPairs = MakeDigitPairs();

char* WriteDigits(char* at, uint64_t value) {
  static constexpr auto Powers = [] {
    std::array<uint64_t, 20> powers{};
    for (uint64_t i = 0, power = 1; i < 20; ++i, power *= 10) powers[i] = power;
    return powers;
  }();
  // Up to four digits, as most amounts and counts have, without a loop.
  if (value < 100) {
    if (value < 10) {
      *at = static_cast<char>('0' + value);
      return at + 1;
    }
    std::memcpy(at, &DigitPairs[value * 2], 2);
    return at + 2;
  }
  if (value < 10000) {
    const uint64_t high = value / 100, low = value % 100;
    if (high < 10) {
      *at++ = static_cast<char>('0' + high);
    } else {
      std::memcpy(at, &DigitPairs[high * 2], 2);
      at += 2;
    }
    std::memcpy(at, &DigitPairs[low * 2], 2);
    return at + 2;
  }
  // The power of ten below the number, from its bits (1233 / 4096 is just above log10(2)).
  const auto estimate = static_cast<size_t>(std::bit_width(value)) * 1233 >> 12;
  const size_t count = estimate + (value >= Powers[estimate] ? 1 : 0);
  char* const end = at + count;
  char* digit = end;
  for (; value >= 100; value /= 100) {
    digit -= 2;
    std::memcpy(digit, &DigitPairs[value % 100 * 2], 2);
  }
  if (value >= 10)
    std::memcpy(digit - 2, &DigitPairs[value * 2], 2);
  else
    digit[-1] = static_cast<char>('0' + value);
  return end;
}

// Printable ASCII but the quote and the backslash: written as it is.
constexpr std::array<bool, 256> MakePlainTable() {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
  return plain;
}
constexpr std::array<bool, 256> Plain = MakePlainTable();

// Sixteen bytes at a time, in the compiler's portable vectors (SSE2 or NEON lanes).
using Lanes = signed char __attribute__((vector_size(16)));

// Whether any of sixteen bytes needs care: a control character, a quote, a backslash or a byte
// of a multi-byte character (as a signed byte, that one is below 0x20 as well).
bool LanesNeedCare(Lanes lanes) {
  const Lanes care = (lanes < 0x20) | (lanes == '"') | (lanes == '\\');
  uint64_t halves[2];
  std::memcpy(halves, &care, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// The same for eight bytes in a word (the usual tests for a zero or a small byte); a borrow
// only marks bytes after one that needs care.
uint64_t CareBits(uint64_t word) {
  constexpr uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
  auto hasZero = [](uint64_t v) { return (v - Ones) & ~v; };
  return ((word - Ones * 0x20) | word | hasZero(word ^ (Ones * '"')) |
          hasZero(word ^ (Ones * '\\'))) &
         Highs;
}

// Copies a text of sixteen bytes or more in blocks of sixteen, the last block overlapping the
// one before; true when no byte needed care.
bool CopyPlainLanes(char* to, std::string_view text) {
  bool care = false;
  Lanes lanes;
  size_t at = 0;
  for (; at + 16 <= text.size(); at += 16) {
    std::memcpy(&lanes, text.data() + at, 16);
    care |= LanesNeedCare(lanes);
    std::memcpy(to + at, &lanes, 16);
  }
  if (at < text.size()) {
    std::memcpy(&lanes, text.data() + text.size() - 16, 16);
    care |= LanesNeedCare(lanes);
    std::memcpy(to + text.size() - 16, &lanes, 16);
  }
  return !care;
}

// Eight to sixteen bytes as two words, which may overlap.
bool CopyPlainWords(char* to, std::string_view text) {
  uint64_t first = 0, last = 0;
  std::memcpy(&first, text.data(), 8);
  std::memcpy(&last, text.data() + text.size() - 8, 8);
  std::memcpy(to, &first, 8);
  std::memcpy(to + text.size() - 8, &last, 8);
  return (CareBits(first) | CareBits(last)) == 0;
}

bool CopyPlainBytes(char* to, std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    if (!Plain[static_cast<unsigned char>(text[at])]) return false;
    to[at] = text[at];
  }
  return true;
}

// A text with bytes that need care, byte by byte. Kept out of the plain texts' way, whose
// copy then needs no registers saved.
[[gnu::noinline]] void AppendEscapedString(JsonSink& out, std::string_view text) {
  const size_t start = out.Size();
  out.Put('"');
  const char* end = text.data() + text.size();
  const char* copied = text.data();
  const char* at = text.data();
  while (at < end) {
    auto c = static_cast<unsigned char>(*at);
    if (c >= 0x80) {
      size_t length = Utf8SequenceLength(at, end);
      if (length == 0) {
        // nlohmann's replacement of bad bytes is the rule: rare enough to hand over.
        out.Rewind(start);
        out.Put(Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace));
        return;
      }
      at += length;
    } else if (c < 0x20 || c == '"' || c == '\\') {
      out.Put(copied, static_cast<size_t>(at - copied));
      AppendEscaped(out, c);
      copied = ++at;
    } else {
      ++at;
    }
  }
  out.Put(copied, static_cast<size_t>(end - copied));
  out.Put('"');
}

}  // namespace

void AppendJsonString(JsonSink& out, std::string_view text) {
  // Most texts of the game's records are plain: copied while they are checked, and written over
  // when they turn out not to be.
  char* at = out.Room(text.size() + 2);
  at[0] = '"';
  const bool plain = text.size() >= 16  ? CopyPlainLanes(at + 1, text)
                     : text.size() >= 8 ? CopyPlainWords(at + 1, text)
                                        : CopyPlainBytes(at + 1, text);
  if (!plain) {
    AppendEscapedString(out, text);
    return;
  }
  at[text.size() + 1] = '"';
  out.Advance(text.size() + 2);
}

void AppendJsonString(std::string& out, std::string_view text) {
  JsonSink sink(out);
  AppendJsonString(sink, text);
}

void AppendJsonNumber(JsonSink& out, int64_t value) {
  char* at = out.Room(24);
  if (value < 0) {
    *at++ = '-';
    // Negated as unsigned: the lowest value has no positive counterpart.
    out.AdvanceTo(WriteDigits(at, 0 - static_cast<uint64_t>(value)));
  } else {
    out.AdvanceTo(WriteDigits(at, static_cast<uint64_t>(value)));
  }
}

void AppendJsonNumber(JsonSink& out, uint64_t value) {
  out.AdvanceTo(WriteDigits(out.Room(24), value));
}

namespace {

// A number as sign, significant digits and the power of ten of the first digit.
struct Decimal {
  bool negative = false;
  std::array<char, 48> digits{};
  size_t count = 0;
  int exponent = 0;
};

// Where the exponent of to_chars' text starts (its 'e', a few characters from the end), or the
// text's size when it has none.
size_t ExponentAt(std::string_view text) {
  for (size_t at = text.size(); at > 0 && text.size() - at < 6; --at)
    if (text[at - 1] == 'e') return at - 1;
  return text.size();
}

// From to_chars' scientific form: "-d.ddde+XX".
Decimal FromScientific(std::string_view text) {
  Decimal number;
  number.negative = text.front() == '-';
  if (number.negative) text.remove_prefix(1);
  const size_t e = ExponentAt(text);
  for (char c : text.substr(0, e))
    if (c != '.') number.digits[number.count++] = c;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  number.exponent);
  return number;
}

// From to_chars' fixed form ("-123.45", "0.00012", "883310723072"), without trailing zeros.
Decimal FromFixed(std::string_view text) {
  Decimal number;
  number.negative = text.front() == '-';
  if (number.negative) text.remove_prefix(1);
  const size_t point = std::min(text.find('.'), text.size());
  int position = static_cast<int>(point);  // the power of ten of the next digit, plus one
  for (char c : text) {
    if (c == '.') continue;
    --position;
    if (number.count == 0) {
      if (c == '0') continue;
      number.exponent = position;
    }
    number.digits[number.count++] = c;
  }
  while (number.count > 1 && number.digits[number.count - 1] == '0') --number.count;
  return number;
}

// Lays out a finite, non-zero number the way JSON numbers are written everywhere in the game:
// fixed from 1e-4 up to below 1e15 (with ".0" on whole numbers), otherwise d.ddde+XX.
void AppendDecimal(JsonSink& out, const Decimal& number) {
  const size_t count = number.count;
  const int exponent = number.exponent;
  const char* first = number.digits.data();
  const int point = exponent + 1;  // digits before the decimal point
  char* at = out.Room(count + 26);
  char* const begin = at;
  auto copy = [&at](const char* from, size_t n) {
    std::memcpy(at, from, n);
    at += n;
  };
  auto zeros = [&at](size_t n) {
    std::memset(at, '0', n);
    at += n;
  };
  if (number.negative) *at++ = '-';
  if (static_cast<int>(count) <= point && point <= 15) {
    copy(first, count);
    zeros(static_cast<size_t>(point) - count);
    copy(".0", 2);
  } else if (0 < point && point <= 15) {
    copy(first, static_cast<size_t>(point));
    *at++ = '.';
    copy(first + point, count - static_cast<size_t>(point));
  } else if (-4 < point && point <= 0) {
    copy("0.", 2);
    zeros(static_cast<size_t>(-point));
    copy(first, count);
  } else {
    *at++ = first[0];
    if (count > 1) {
      *at++ = '.';
      copy(first + 1, count - 1);
    }
    copy(exponent < 0 ? "e-" : "e+", 2);
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) *at++ = '0';
    at = std::to_chars(at, at + 8, magnitude).ptr;
  }
  out.Advance(static_cast<size_t>(at - begin));
}

// Not finite or zero: written without digits; true when done.
template <class Number>
bool AppendSpecial(JsonSink& out, Number value) {
  if (!std::isfinite(value)) {
    out.Literal("null");
  } else if (value == 0) {
    if (std::signbit(value))
      out.Literal("-0.0");
    else
      out.Literal("0.0");
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The shortest digits that read back as the same double.
void AppendJsonNumber(JsonSink& out, double value) {
  if (AppendSpecial(out, value)) return;
  std::array<char, 64> text{};
  auto written =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
  AppendDecimal(out, FromScientific({text.data(), static_cast<size_t>(written.ptr - text.data())}));
}

// A float is written as the double of its shortest text (fixed or scientific, whichever is
// shorter). That double's shortest digits are the text's own: a double tells apart every pair
// of texts of up to 15 digits, and the shortest text of a float never has more. So the text is
// laid out directly.
// Amounts and rates in the records mostly have up to three decimals below a million: their
// shortest text is the nearest decimal with the fewest decimals that reads back as the float.
// True when written.
// To the nearest whole number, halves to even, as nearbyint does in the default rounding mode
// but without a call; for numbers from 0 to 2^52.
double RoundToEven(double x) {
  constexpr double Shift = 0x1p52;
  return (x + Shift) - Shift;
}

// Whether `scaled` lies strictly between the midpoints, each given as twice itself, scaled.
bool FitsBetween(double scaled, double halfScale, double towardZero, double awayFromZero) {
  return (towardZero * halfScale < scaled) & (scaled < awayFromZero * halfScale);
}

// The number with the fewest decimals (up to three) that lies between the midpoints, in
// thousandths; negative when there is none.
[[gnu::noinline]] double FewestDecimalsInThousandths(double wide, double towardZero,
                                                     double awayFromZero) {
  static constexpr double Scales[] = {1, 10, 100, 1000};
  for (size_t decimals = 0; decimals < 4; ++decimals) {
    const double scaled = RoundToEven(wide * Scales[decimals]);
    if (FitsBetween(scaled, Scales[decimals] / 2, towardZero, awayFromZero))
      return scaled * Scales[3 - decimals];
  }
  return -1;
}

inline bool AppendFewDecimals(JsonSink& out, float value) {
  const float magnitude = std::fabs(value);
  const double wide = magnitude;
  if (!(wide < 1e6) || wide == 0) return false;
  // What lies strictly between the midpoints to the float's neighbours reads back as the float.
  // Twice a midpoint (the float plus a neighbour) has 25 significant bits and half a scale 9 (7
  // of them not a power of two), so their products are exact doubles: the test needs no
  // division. Below 2^20 a midpoint has at least five binary places, so no decimal of up to
  // three places is ever one.
  const auto bits = std::bit_cast<uint32_t>(magnitude);
  const double towardZero = wide + std::bit_cast<float>(bits - 1);
  const double awayFromZero = wide + std::bit_cast<float>(bits + 1);
  double thousandths = RoundToEven(wide * 1000);
  if (wide < 16384) {
    // Neighbouring floats lie less than a thousandth apart here, so at most one number of
    // thousandths reads back: the nearest one, whose trailing zeros give the fewer decimals.
    if (!FitsBetween(thousandths, 500, towardZero, awayFromZero)) return false;
  } else {
    thousandths = FewestDecimalsInThousandths(wide, towardZero, awayFromZero);
    if (thousandths < 0) return false;
  }
  // The whole part, the point and the thousandths without their trailing zeros but one.
  const auto units = static_cast<uint64_t>(thousandths);
  const uint64_t whole = units / 1000, fraction = units % 1000;
  const uint64_t tenths = fraction / 100, hundredths = fraction % 100;
  char* at = out.Room(32);
  if (std::signbit(value)) *at++ = '-';
  at = WriteDigits(at, whole);
  at[0] = '.';
  at[1] = static_cast<char>('0' + tenths);
  std::memcpy(at + 2, &DigitPairs[hundredths * 2], 2);
  at += hundredths == 0 ? 2 : hundredths % 10 == 0 ? 3 : 4;
  out.AdvanceTo(at);
  return true;
}

// Any other float: from its shortest text.
[[gnu::noinline]] void AppendShortestFloat(JsonSink& out, float value) {
  if (AppendSpecial(out, value)) return;
  std::array<char, 64> text{};
  auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  std::string_view shortest(text.data(), static_cast<size_t>(written.ptr - text.data()));
  const bool scientific = ExponentAt(shortest) < shortest.size();
  // Fixed with a fraction is already the layout: such a float is above 1e-4 (below, the
  // scientific text is the shorter) and has fewer than 15 digits before the point.
  if (!scientific &&
      std::any_of(shortest.begin(), shortest.end(), [](char c) { return c == '.'; })) {
    out.Put(shortest);
    return;
  }
  AppendDecimal(out, scientific ? FromScientific(shortest) : FromFixed(shortest));
}

void AppendJsonNumber(JsonSink& out, float value) {
  if (!AppendFewDecimals(out, value)) AppendShortestFloat(out, value);
}

void AppendJsonDocument(JsonSink& out, const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      out.Literal("null");
      return;
    case Json::value_t::boolean:
      if (json.get<bool>())
        out.Literal("true");
      else
        out.Literal("false");
      return;
    case Json::value_t::number_integer:
      AppendJsonNumber(out, json.get<int64_t>());
      return;
    case Json::value_t::number_unsigned:
      AppendJsonNumber(out, json.get<uint64_t>());
      return;
    case Json::value_t::number_float:
      AppendJsonNumber(out, json.get<double>());
      return;
    case Json::value_t::string:
      AppendJsonString(out, json.get_ref<const std::string&>());
      return;
    case Json::value_t::array: {
      out.Put('[');
      bool first = true;
      for (const auto& element : json) {
        if (!first) out.Put(',');
        first = false;
        AppendJsonDocument(out, element);
      }
      out.Put(']');
      return;
    }
    case Json::value_t::object: {
      out.Put('{');
      bool first = true;
      for (const auto& [key, element] : json.items()) {
        if (!first) out.Put(',');
        first = false;
        AppendJsonString(out, key);
        out.Put(':');
        AppendJsonDocument(out, element);
      }
      out.Put('}');
      return;
    }
    default:
      out.Put(json.dump(-1, ' ', false, Json::error_handler_t::replace));
      return;
  }
}

void AppendJsonDocument(std::string& out, const Json& json) {
  JsonSink sink(out);
  AppendJsonDocument(sink, json);
}

}  // namespace zorvik::engine::json_detail
