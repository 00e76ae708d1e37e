/*
 * Turns numbers into display text and fills numbered placeholders. A FormatArg becomes text when
 * it is built, so FormatComposite only joins ready strings and ignores a format written after the
 * index. Both number functions drop the sign of a zero.
 */
#include "game/rules/common/text_format.h"

#include <cmath>
#include <cstdio>

namespace zorvik {

std::string FloatText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7g", value);
  std::string text = buffer;
  size_t exponent = text.find('e');
  // The exponent is set aside so that trimming zeros cannot reach it: "1.5e+20" would otherwise
  // shrink to "1.5e+2".
  std::string mantissa = text.substr(0, exponent);
  std::string tail = exponent == std::string::npos ? "" : text.substr(exponent);
  if (mantissa.find('.') != std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  }
  if (mantissa == "-0") mantissa = "0";
  if (!tail.empty()) {
    // e+07 -> E+07, the usual form of a very large or small number in the game's texts
    tail[0] = 'E';
  }
  return mantissa + tail;
}

std::string FixedText(double value, int decimals) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals < 0 ? 0 : decimals, value);
  std::string text = buffer;
  // A small negative can round to zero: -0.04 with one decimal prints "-0.0" and becomes "0.0".
  if (text.starts_with("-") && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes no
    // argument.
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i);
      if (close != std::string_view::npos) {
        std::string_view inside = format.substr(i + 1, close - i - 1);
        std::string_view number = inside.substr(0, inside.find_first_of(":,"));
        // Digits only, and at most three of them, so std::stoul below cannot throw.
        bool digits = !number.empty() && number.size() < 4 &&
                      number.find_first_not_of("0123456789") == std::string_view::npos;
        if (digits) {
          size_t index = std::stoul(std::string(number));
          if (index < args.size()) {
            out += args[index].text;
            i = close;
            continue;
          }
        }
      }
    }
    // An unmatched placeholder lands here with its "{"; the rest follows character by character,
    // unchanged.
    out += c;
  }
  return out;
}

}  // namespace zorvik
