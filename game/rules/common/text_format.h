#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zorvik {

// A float as the game shows it: at most 7 significant digits, trailing zeros dropped (0.3, 12.35).
std::string FloatText(double value);
// A number with a fixed count of decimals, ties rounded half to even ("0.0" gives 2.0, 1.5).
std::string FixedText(double value, int decimals);

// One argument of a composite format ("{0} days {1} hours"), kept as its display text.
struct FormatArg {
  std::string text;
  FormatArg(const char* value) : text(value) {}
  FormatArg(std::string value) : text(std::move(value)) {}
  FormatArg(std::string_view value) : text(value) {}
  FormatArg(float value) : text(FloatText(value)) {}
  FormatArg(double value) : text(FloatText(value)) {}
  template <class T>
  requires std::is_integral_v<T> FormatArg(T value) : text(std::to_string(value)) {}
};

// Replaces {0}, {1}, ... (optionally {0:format} is treated as {0}); "{{" and "}}" stand for
// braces. A placeholder without an argument stays as it is written.
std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace zorvik
