/*
 * Rounds up to whole 64-bit numbers (2.1 to 3, -2.1 to -2) and compares them.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace zorvik {

struct MyMath {
  static int64_t CeilToLong(double value) { return static_cast<int64_t>(std::ceil(value)); }
  static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
};

}  // namespace zorvik
