/*
 * Checks the shared random generator: a seed fixes its sequence, which is that of the standard
 * 32-bit Mersenne Twister, and ranges keep their bounds. Integer ranges exclude the maximum, float
 * ranges include it. Since the generator is static state, tests that depend on particular draws
 * seed it first.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <vector>

namespace zorvik::engine {
namespace {

class RandomTest : public testing::Test {
 protected:
  // Other tests of this program must not inherit a fixed seed.
  void TearDown() override { Random::Seed(static_cast<uint32_t>(std::random_device{}())); }
};

// Mixes integer, float and unit draws, so comparing two results shows that all three kinds follow
// the seed.
std::vector<double> Draws() {
  std::vector<double> draws;
  for (int i = 0; i < 50; ++i) {
    draws.push_back(Random::Range(-100, 100));
    draws.push_back(Random::Range(0.5f, 2.5f));
    draws.push_back(Random::Value());
  }
  return draws;
}

TEST_F(RandomTest, ASeedRepeatsTheSequence) {
  Random::Seed(2024);
  std::vector<double> first = Draws();
  Random::Seed(2024);
  EXPECT_EQ(Draws(), first);
  Random::Seed(2025);
  EXPECT_NE(Draws(), first);
}

TEST_F(RandomTest, SequenceIsTheStandardMersenneTwister) {
  // 3499211612 is the first output of the standard generator with its default seed 5489;
  // 3499211612 % 10 is 2, below the rejection limit.
  Random::Seed(5489);
  EXPECT_EQ(Random::NextUInt32(), 3499211612u);
  Random::Seed(5489);
  EXPECT_EQ(Random::Range(0, 10), 2);
  Random::Seed(5489);
  // Dividing by 2^32 - 1 and not by 2^32 lets the largest output give exactly 1. Here the result
  // is about 0.8147.
  EXPECT_FLOAT_EQ(Random::Value(), static_cast<float>(3499211612.0 / 4294967295.0));
}

TEST_F(RandomTest, IntegerRangeExcludesTheMaximumAndReachesEveryValue) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int value = Random::Range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    seen.insert(value);
  }
  // From -3 up to but excluding 4 there are seven values.
  EXPECT_EQ(seen.size(), 7u);
  for (int i = 0; i < 200; ++i) {
    // The width of this range is 4294967295, which overflows a signed int, so it exercises the
    // width calculation.
    int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
}

TEST_F(RandomTest, EmptyIntegerRangeGivesTheMinimum) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  // A maximum below the minimum counts as empty too and gives the first argument.
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST_F(RandomTest, FloatRangesIncludeBothEnds) {
  Random::Seed(11);
  for (int i = 0; i < 2000; ++i) {
    float value = Random::Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    float ranged = Random::Range(-1.5f, 0.25f);
    ASSERT_GE(ranged, -1.5f);
    ASSERT_LE(ranged, 0.25f);
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace zorvik::engine
