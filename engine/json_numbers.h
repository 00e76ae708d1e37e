#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace zorvik::engine::json_detail {

// The shortest text that reads back as the same float, held as the double of that text, so
// 0.3f is written 0.3 rather than 0.30000001192092896.
double ShortestFloatValue(float value);
// A double narrowed to float without undefined behaviour beyond the float range.
float NarrowToFloat(double value);

// A number as JSON text gives it: integers without fraction or exponent that fit 64 bits are
// kept exact, everything else is a double.
struct JsonNumber {
  enum class EKind { Unsigned, Signed, Float };
  EKind Kind = EKind::Unsigned;
  uint64_t Unsigned = 0;
  int64_t Signed = 0;
  double Float = 0;

  double AsDouble() const {
    switch (Kind) {
      case EKind::Unsigned:
        return static_cast<double>(Unsigned);
      case EKind::Signed:
        return static_cast<double>(Signed);
      case EKind::Float:
        break;
    }
    return Float;
  }
};

// An integer field takes integers in its range and integral doubles in its range.
template <class T>
bool NumberToInteger(const JsonNumber& number, T& out) {
  static_assert(std::is_integral_v<T>);
  switch (number.Kind) {
    case JsonNumber::EKind::Unsigned:
      if (number.Unsigned > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(number.Unsigned);
      return true;
    case JsonNumber::EKind::Signed:
      if constexpr (std::is_signed_v<T>) {
        if (number.Signed < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            number.Signed > static_cast<int64_t>(std::numeric_limits<T>::max()))
          return false;
      } else {
        if (number.Signed < 0 ||
            static_cast<uint64_t>(number.Signed) > std::numeric_limits<T>::max())
          return false;
      }
      out = static_cast<T>(number.Signed);
      return true;
    case JsonNumber::EKind::Float:
      break;
  }
  double value = number.Float;
  if (!std::isfinite(value) || value != std::trunc(value)) return false;
  // Bounds as powers of two are exact in a double: [-2^digits, 2^digits) for signed types.
  double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
  double lowest = std::is_signed_v<T> ? -limit : 0.0;
  if (value < lowest || value >= limit) return false;
  out = static_cast<T>(value);
  return true;
}

}  // namespace zorvik::engine::json_detail
