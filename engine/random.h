#pragma once

#include <cstdint>

namespace zorvik::engine {

// The engine's uniform random source. Seedable, and mapped to ranges by our own arithmetic rather
// than the standard distributions, so a seed repeats on every toolchain. Seeded from the crypto
// source until Seed is called.
class Random {
 public:
  static void Seed(uint32_t seed);
  static int Range(int minInclusive, int maxExclusive);  // minInclusive when max <= min
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1], both ends included
  static uint32_t NextUInt32();
};

}  // namespace zorvik::engine
