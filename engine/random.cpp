/*
 * Draws uniform numbers from one process-wide Mersenne Twister, made on first use and guarded by a
 * mutex. Each range or float is computed from one or more raw 32-bit draws, so after Seed the
 * results depend only on the seed and the order of calls.
 */
#include "engine/random.h"

#include <algorithm>
#include <mutex>
#include <random>

#include "engine/crypto.h"

namespace zorvik::engine {

namespace {

struct RandomState {
  std::mutex Lock;
  std::mt19937 Engine{static_cast<uint32_t>(crypto::RandomInt32())};
};

RandomState& State() {
  static RandomState state;
  return state;
}

}  // namespace

void Random::Seed(uint32_t seed) {
  RandomState& state = State();
  std::lock_guard guard(state.Lock);
  state.Engine.seed(seed);
}

uint32_t Random::NextUInt32() {
  RandomState& state = State();
  std::lock_guard guard(state.Lock);
  return static_cast<uint32_t>(state.Engine());
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the full int range overflows int. For a span of 10 the limit is
  // 4294967290, so the six draws from there up are redrawn.
  uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - minInclusive);
  // Draws at or above the largest multiple of the span are redrawn, so no value is favoured.
  uint64_t limit = (uint64_t{1} << 32) / span * span;
  uint64_t draw = 0;
  do {
    draw = NextUInt32();
  } while (draw >= limit);
  return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(draw % span));
}

float Random::Value() {
  return static_cast<float>(NextUInt32() / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
  float value = minInclusive + (maxInclusive - minInclusive) * Value();
  // Rounding can push the sum just past a bound; ordering the bounds also lets reversed arguments
  // work.
  return std::clamp(value, std::min(minInclusive, maxInclusive),
                    std::max(minInclusive, maxInclusive));
}

}  // namespace zorvik::engine
