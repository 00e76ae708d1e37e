/*
 * Conversions between float and double for JSON numbers: a float is widened through its shortest
 * decimal text, and a double is narrowed with its range checked first.
 */
#include "engine/json_numbers.h"

#include <array>
#include <charconv>

namespace zorvik::engine::json_detail {

double ShortestFloatValue(float value) {
  // Infinities and NaN have no digits to shorten, so they are widened directly.
  if (!std::isfinite(value)) return static_cast<double>(value);
  std::array<char, 64> text{};
  auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  double shortest = 0;
  auto read = std::from_chars(text.data(), written.ptr, shortest);
  return read.ec == std::errc() ? shortest : static_cast<double>(value);
}

float NarrowToFloat(double value) {
  // Halfway between the largest float and 2^128 is where rounding reaches infinity.
  const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  // NaN fails both comparisons and reaches the cast.
  if (value >= overflow) return std::numeric_limits<float>::infinity();
  if (value <= -overflow) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace zorvik::engine::json_detail
