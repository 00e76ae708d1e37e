#include "engine/json_writer.h"

#include <algorithm>
#include <array>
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
  const size_t needed = _at + count;
  if (needed <= _out.capacity())
    _out.resize(std::min(_out.capacity(), std::max(needed, _out.size() + 4096)));
  else
    _out.resize(std::max({_out.size() * 2, needed, size_t{256}}));
}

// Printable ASCII but the quote and the backslash: written as it is.
constexpr std::array<bool, 256> MakePlainTable() {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
  return plain;
}
constexpr std::array<bool, 256> Plain = MakePlainTable();

// Whether any of eight bytes needs care: a control character, a quote, a backslash or a byte of
// a multi-byte character (the usual tests for a zero or a small byte in a word).
bool WordNeedsCare(uint64_t word) {
  constexpr uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
  auto hasZero = [](uint64_t v) { return (v - Ones) & ~v & Highs; };
  uint64_t control = (word - Ones * 0x20) & ~word & Highs;
  return (control | hasZero(word ^ (Ones * '"')) | hasZero(word ^ (Ones * '\\')) |
          (word & Highs)) != 0;
}

void AppendJsonString(JsonSink& out, std::string_view text) {
  // Most texts of the game's records are plain: copied while they are checked, a word at a
  // time, and written over when they turn out not to be.
  {
    char* at = out.Room(text.size() + 2);
    at[0] = '"';
    size_t plain = 0;
    for (uint64_t word = 0; plain + 8 <= text.size(); plain += 8) {
      std::memcpy(&word, text.data() + plain, 8);
      if (WordNeedsCare(word)) break;
      std::memcpy(at + 1 + plain, &word, 8);
    }
    for (; plain < text.size() && Plain[static_cast<unsigned char>(text[plain])]; ++plain)
      at[1 + plain] = text[plain];
    if (plain == text.size()) {
      at[text.size() + 1] = '"';
      out.Advance(text.size() + 2);
      return;
    }
  }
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

void AppendJsonString(std::string& out, std::string_view text) {
  JsonSink sink(out);
  AppendJsonString(sink, text);
}

void AppendJsonNumber(JsonSink& out, int64_t value) {
  char* at = out.Room(24);
  out.Advance(static_cast<size_t>(std::to_chars(at, at + 24, value).ptr - at));
}

void AppendJsonNumber(JsonSink& out, uint64_t value) {
  char* at = out.Room(24);
  out.Advance(static_cast<size_t>(std::to_chars(at, at + 24, value).ptr - at));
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
// (That decimal is exact in a double and never lies on a midpoint between floats that the
// double would round onto, so reading it back through a double is exact.) True when written.
// To the nearest whole number, halves to even, as nearbyint does in the default rounding mode
// but without a call; for magnitudes below 2^52.
double RoundToEven(double x) {
  constexpr double Shift = 0x1p52;
  return x >= 0 ? (x + Shift) - Shift : (x - Shift) + Shift;
}

bool AppendFewDecimals(JsonSink& out, float value) {
  static constexpr double Scales[] = {1, 10, 100, 1000};
  const double wide = value;
  if (!(std::fabs(wide) < 1e6)) return false;
  for (size_t decimals = 0; decimals < 4; ++decimals) {
    const double scaled = RoundToEven(wide * Scales[decimals]);
    if (static_cast<float>(scaled / Scales[decimals]) != value) continue;
    // The digits of the scaled number, with the point put in `decimals` from the end.
    const auto units = static_cast<uint64_t>(std::fabs(scaled));
    char* at = out.Room(32);
    char* const begin = at;
    if (std::signbit(value)) *at++ = '-';
    if (decimals == 0) {
      at = std::to_chars(at, at + 16, units).ptr;
      *at++ = '.';
      *at++ = '0';
    } else if (units >= static_cast<uint64_t>(Scales[decimals])) {
      // The digits written in place, the last `decimals` of them moved on for the point.
      char* end = std::to_chars(at, at + 16, units).ptr;
      char* const point = end - decimals;
      for (char* moved = end; moved > point; --moved) *moved = moved[-1];
      *point = '.';
      at = end + 1;
    } else {
      // Below one: leading zeros of the fraction, then its digits; its last digit is never
      // zero, as fewer decimals would have read back already.
      *at++ = '0';
      *at++ = '.';
      const size_t length = units >= 100 ? 3 : units >= 10 ? 2 : 1;
      for (size_t zero = length; zero < decimals; ++zero) *at++ = '0';
      at = std::to_chars(at, at + 4, units).ptr;
    }
    out.Advance(static_cast<size_t>(at - begin));
    return true;
  }
  return false;
}

void AppendJsonNumber(JsonSink& out, float value) {
  if (AppendSpecial(out, value) || AppendFewDecimals(out, value)) return;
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
