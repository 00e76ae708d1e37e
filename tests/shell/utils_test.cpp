/*
 * Pins down the small helpers that the game's rules share: date differences, number texts, random
 * draws, delayed calls, sorting and timers. Most cases sit on an edge, such as a rounding tie, a
 * zero weight or a timer of no length. Tests that need game time or the screen size create an
 * engine and step it by hand, and the others call the helpers directly.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/clock.h"
#include "engine/core/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/rules/common/my_math.h"
#include "game/rules/common/random_by_weight.h"
#include "game/rules/common/sort.h"
#include "game/rules/common/text_format.h"
#include "game/rules/common/timer.h"
#include "game/rules/common/utils.h"

using namespace zorvik;
using engine::DateTime;

namespace {

TEST(Utils, DateDifferencesCutTowardZero) {
  DateTime a = DateTime::FromParts(2026, 12, 23, 10, 0, 0);
  DateTime b = a.AddSeconds(1.9);
  EXPECT_EQ(Utils::DateDiffSecond(b, a), 1);
  // A difference of -1.9 seconds gives -1. Rounding down would give -2.
  EXPECT_EQ(Utils::DateDiffSecond(a, b), -1);
  EXPECT_DOUBLE_EQ(Utils::DateDiffDay(a.AddHours(36), a), 1.5);
  EXPECT_EQ(Utils::GetTimeStamp(engine::Clock::UnixEpochLocal().AddSeconds(2.5)), 2500);
}

TEST(Utils, CompactNumberTexts) {
  // The unit is chosen before rounding, so 999999 stays in thousands and reads 1000.0K, not 1.0M.
  // G is the largest unit, so 7e21 becomes 7000.0G.
  std::pair<float, const char*> cases[] = {
      {999, "999"},    {12.5f, "12.5"},     {0.3f, "0.3"},     {1000, "1.0K"},
      {1500, "1.5K"},  {999999, "1000.0K"}, {2000000, "2.0M"}, {3.25e9f, "3.2B"},
      {1e12f, "1.0T"}, {4e15f, "4.0P"},     {5e18f, "5.0G"},   {7e21f, "7000.0G"},
  };
  for (auto& [value, text] : cases) EXPECT_EQ(Utils::GetString(value), text) << value;
}

TEST(Utils, NickNamesAreCutAtSevenCharacters) {
  EXPECT_EQ(Utils::SubNickName("abcdefgh"), "abcdefg");
  EXPECT_EQ(Utils::SubNickName("abcdefg"), "abcdefg");
  // The limit counts characters, not bytes: these eight characters take 24 bytes in UTF-8, and the
  // first seven are kept whole.
  EXPECT_EQ(Utils::SubNickName("游客一二三四五六"), "游客一二三四五");
}

TEST(Utils, RandomDrawsRespectTheirBounds) {
  engine::Random::Seed(7);
  bool sawLow = false, sawHigh = false;
  // Both bounds can be drawn, so 2000 draws from 1 to 3 are ample to meet each end at least once.
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(Utils::RandomRange(3, 3), 3);
    EXPECT_FALSE(Utils::RandomResult(0));
    EXPECT_TRUE(Utils::RandomResult(100));
    EXPECT_FALSE(Utils::RandomResult(-0.01f));
    EXPECT_TRUE(Utils::RandomResult(1.0f));
    int r = Utils::RandomRange(1, 3);
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 3);
    sawLow |= r == 1;
    sawHigh |= r == 3;
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

TEST(Utils, DelayInvokeWaitsGameTime) {
  engine::Engine engine;
  auto* host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
  int calls = 0;
  host->StartRoutine(Utils::DelayInvoke([&] { ++calls; }, 0.5f));
  // A delay without a callback must run out quietly. It ends at 0.1 seconds, within the first
  // stretch below.
  host->StartRoutine(Utils::DelayInvoke(nullptr, 0.1f));
  engine.RunSeconds(0.45);
  EXPECT_EQ(calls, 0);
  // The total is now 0.55 seconds, just past the delay of 0.5.
  engine.RunSeconds(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(Utils::ScreenPro(), 1.0f);
  engine.ScreenHeight = 1920;
  EXPECT_FLOAT_EQ(Utils::ScreenPro(), 1.5f);
}

TEST(TextFormat, FloatsAndCompositeFormats) {
  EXPECT_EQ(FloatText(0.3f), "0.3");
  EXPECT_EQ(FloatText(12.35f), "12.35");
  EXPECT_EQ(FloatText(100.0f), "100");
  EXPECT_EQ(FixedText(0.25, 1), "0.2");  // ties to even
  EXPECT_EQ(FixedText(2.0, 1), "2.0");
  EXPECT_EQ(FormatComposite("{0}天{1}小时", {1, 2}), "1天2小时");
  // Doubled braces become single ones and are not read as a placeholder. With two arguments, index
  // 2 has no value, so its placeholder stays as written.
  EXPECT_EQ(FormatComposite("{{0}} {1} {2}", {"a", 0.5f}), "{0} 0.5 {2}");
}

TEST(MyMath, CeilAndMax) {
  EXPECT_EQ(MyMath::CeilToLong(1.01), 2);
  EXPECT_EQ(MyMath::CeilToLong(-1.5), -1);
  EXPECT_EQ(MyMath::Max(3, 9), 9);
}

// The smallest item the picker accepts, with a weight fixed at construction.
struct Slot : IRandomWeight {
  explicit Slot(int w) : weight(w) {}
  int32_t Weight() const override { return weight; }
  int weight;
};

TEST(RandomByWeight, NeverDrawsZeroWeightAndFollowsWeights) {
  Slot zero(0), five(5), fifteen(15);
  RandomByWeight<Slot> picker({&zero, &five, &fifteen});
  std::map<Slot*, int> counts;
  for (int i = 0; i < 4000; ++i) ++counts[picker.Random()];
  EXPECT_EQ(counts[&zero], 0);
  // The expected share is 15 / (0 + 5 + 15) = 0.75. Over 4000 draws the standard deviation is
  // about 0.007, so a margin of 0.04 leaves ample room for chance.
  EXPECT_NEAR(counts[&fifteen] / 4000.0, 0.75, 0.04);
}

TEST(RandomByWeight, FailedDrawLogsAndReturnsFirst) {
  Slot a(0), b(0);
  engine::LogCapture log;
  // Weights that add up to zero leave nothing to draw, so the first item is the fallback. An empty
  // list has no first item and gives null.
  EXPECT_EQ(RandomByWeight<Slot>({&a, &b}).Random(), &a);
  EXPECT_TRUE(log.Contains("权重随机配置有问题，请检查:Slot"));
  EXPECT_EQ(RandomByWeight<Slot>({}).Random(), nullptr);
}

TEST(Sort, FirstNonZeroComparisonDecides) {
  struct Row {
    int tab, sort;
  };
  auto byTab = [](const Row& x, const Row& y) { return x.tab - y.tab; };
  auto bySort = [](const Row& x, const Row& y) { return x.sort - y.sort; };
  auto comparer = Sort<Row>::By({byTab, bySort});
  // The tabs give 1 - 2 = -1, which decides although 9 is greater than 0 in the second field. In
  // the next line the tabs tie, and 9 - 0 decides.
  EXPECT_LT(comparer.Compare({1, 9}, {2, 0}), 0);
  EXPECT_GT(comparer.Compare({1, 9}, {1, 0}), 0);
  EXPECT_EQ(comparer.Compare({1, 1}, {1, 1}), 0);
}

TEST(Timer, FiresOnceAndResets) {
  Timer timer;
  int fired = 0;
  // Time passing before Start has no effect, and the state stays Init.
  timer.Update(1);
  EXPECT_EQ(timer.GetState(), Timer::State::Init);
  timer.Start(0, [&] { ++fired; });
  timer.Update(0.016f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(timer.GetState(), Timer::State::Over);
  timer.Update(0.016f);
  EXPECT_EQ(fired, 1);
  timer.Start(1, [&] { ++fired; });
  timer.Update(0.5f);
  // Half a second is still left here. Without the reset, the next update would fire the callback
  // and raise the count to 2.
  timer.Reset();
  timer.Update(1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(timer.TimeLeft(), 0);
}

}  // namespace
