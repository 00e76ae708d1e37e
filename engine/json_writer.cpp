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
        // The document writer's replacement of bad bytes is the rule: rare enough to hand over.
        out.resize(start);
        out += DumpJson(Json(std::string(text)));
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
  // The document writer's own shortest form (0.0, 1e-07, 100.0), so the bytes stay the same.
  std::array<char, 64> text{};
  char* end = nlohmann::detail::to_chars(text.data(), text.data() + text.size(), value);
  out.append(text.data(), end);
}

void AppendJsonDocument(std::string& out, const Json& json) {
  out += DumpJson(json);
}

}  // namespace zorvik::engine::json_detail
