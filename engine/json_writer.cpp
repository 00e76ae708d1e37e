#include "engine/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/json.h"
#include "engine/utf8.h"

namespace zorvik::engine::json_detail {

namespace {

void AppendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '\b':
      out += "\\b";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\r':
      out += "\\r";
      return;
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    default:
      break;
  }
  static constexpr char Digits[] = "0123456789abcdef";
  out += "\\u00";
  out += Digits[c >> 4];
  out += Digits[c & 0x0f];
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  const size_t start = out.size();
  out += '"';
  const char* end = text.data() + text.size();
  const char* copied = text.data();
  const char* at = text.data();
  while (at < end) {
    auto c = static_cast<unsigned char>(*at);
    if (c >= 0x80) {
      size_t length = Utf8SequenceLength(at, end);
      if (length == 0) {
        // nlohmann's replacement of bad bytes is the rule: rare enough to hand over.
        out.resize(start);
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
      }
      at += length;
    } else if (c < 0x20 || c == '"' || c == '\\') {
      out.append(copied, at);
      AppendEscaped(out, c);
      copied = ++at;
    } else {
      ++at;
    }
  }
  out.append(copied, end);
  out += '"';
}

void AppendJsonNumber(std::string& out, int64_t value) {
  std::array<char, 24> text{};
  auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  out.append(text.data(), written.ptr);
}

void AppendJsonNumber(std::string& out, uint64_t value) {
  std::array<char, 24> text{};
  auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  out.append(text.data(), written.ptr);
}

void AppendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (value == 0) {
    out += std::signbit(value) ? "-0.0" : "0.0";
    return;
  }
  // The shortest digits that read back as the same double, laid out as JSON numbers are written
  // everywhere in the game: fixed from 1e-4 up to below 1e15 (with ".0" on whole numbers),
  // otherwise d.ddde+XX.
  std::array<char, 64> text{};
  auto written =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
  std::string_view scientific(text.data(), static_cast<size_t>(written.ptr - text.data()));
  if (scientific.front() == '-') {
    out += '-';
    scientific.remove_prefix(1);
  }
  size_t e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0),
                  scientific.data() + scientific.size(), exponent);
  const int count = static_cast<int>(digits.size());
  const int point = exponent + 1;  // digits before the decimal point
  if (count <= point && point <= 15) {
    out += digits;
    out.append(static_cast<size_t>(point - count), '0');
    out += ".0";
  } else if (0 < point && point <= 15) {
    out.append(digits, 0, static_cast<size_t>(point));
    out += '.';
    out.append(digits, static_cast<size_t>(point));
  } else if (-4 < point && point <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-point), '0');
    out += digits;
  } else {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  }
}

void AppendJsonDocument(std::string& out, const Json& json) {
  switch (json.type()) {
    case Json::value_t::null:
      out += "null";
      return;
    case Json::value_t::boolean:
      out += json.get<bool>() ? "true" : "false";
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
      out += '[';
      bool first = true;
      for (const auto& element : json) {
        if (!first) out += ',';
        first = false;
        AppendJsonDocument(out, element);
      }
      out += ']';
      return;
    }
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, element] : json.items()) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, key);
        out += ':';
        AppendJsonDocument(out, element);
      }
      out += '}';
      return;
    }
    default:
      out += json.dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
  }
}

}  // namespace zorvik::engine::json_detail
