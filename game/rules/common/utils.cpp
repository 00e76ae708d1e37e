/*
 * Offers stateless helpers for dates, short number texts, chance draws and delayed calls. Draws
 * come from engine::Random, except SeededDraw, which builds its own generator and so repeats for
 * the same seed.
 */
#include "game/rules/common/utils.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <random>

#include "engine/core/engine.h"
#include "engine/random.h"
#include "game/rules/common/text_format.h"

namespace zorvik {

// Negative when a is the earlier; a part of a second is dropped.
int64_t Utils::DateDiffSecond(DateTime a, DateTime b) {
  return (a.Ticks - b.Ticks) / engine::TicksPerSecond;
}

double Utils::DateDiffDay(DateTime a, DateTime b) {
  return (a - b).TotalDays();
}

int64_t Utils::GetTimeStamp(DateTime t) {
  return (t.Ticks - engine::Clock::UnixEpochLocal().Ticks) / 10000;
}

std::string Utils::GetString(float value) {
  if (value < 1000) return FloatText(value);
  static constexpr std::array<const char*, 6> units = {"K", "M", "B", "T", "P", "G"};
  // Compared and divided in single precision, like the value itself: 1e12f counts as a "T".
  float divisor = 1000;
  size_t unit = 0;
  // 1500000 passes one step and gives "1.5M". The last unit has no successor, so larger values
  // just grow in front of "G".
  while (unit + 1 < units.size() && value >= divisor * 1000) {
    divisor *= 1000;
    ++unit;
  }
  return FormatComposite("{0}{1}", {FixedText(value / divisor, 1), units[unit]});
}

std::string Utils::SubNickName(const std::string& nickName) {
  // Characters, not bytes: nicknames are mostly Chinese.
  size_t characters = 0;
  for (size_t i = 0; i < nickName.size(); ++i) {
    // UTF-8 continuation bytes (10xxxxxx) do not start a character. The cut falls on the first
    // byte of the eighth one, so none is split.
    if ((static_cast<unsigned char>(nickName[i]) & 0xC0) == 0x80) continue;
    if (++characters > 7) return nickName.substr(0, i);
  }
  return nickName;
}

// Takes a percentage while the float overload takes a fraction, so the argument's type changes the
// odds: 1 is one percent, 1.0f is certain.
bool Utils::RandomResult(int prob) {
  return engine::Random::Range(0, 100) < prob;
}

bool Utils::RandomResult(float prob) {
  return engine::Random::Value() <= prob;
}

int Utils::RandomRange(int from, int to) {
  if (to <= from) return from;
  // Both ends count, and the 64-bit span holds ranges whose size overflows an int.
  int64_t span = static_cast<int64_t>(to) - from + 1;
  if (span <= INT_MAX) return from + engine::Random::Range(0, static_cast<int>(span));
  int64_t offset =
      static_cast<int64_t>(std::floor(engine::Random::Value() * static_cast<double>(span)));
  // An offset equal to the span would land one past the upper end.
  return static_cast<int>(std::min<int64_t>(from + offset, to));
}

// The action is taken by value so that the coroutine still owns it after the wait.
engine::Routine Utils::DelayInvoke(std::function<void()> action, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (action) action();
}

engine::Routine Utils::DelayInvokeRealSeconds(std::function<void()> action, double seconds) {
  co_await engine::WaitForRealSeconds(seconds);
  if (action) action();
}

int64_t Utils::SeededDraw(uint32_t seed, int64_t count) {
  // Also keeps the remainder below from dividing by zero.
  if (count <= 0) return 0;
  std::mt19937 generator(seed);
  return static_cast<int64_t>(generator() % static_cast<uint64_t>(count));
}

float Utils::ScreenPro() {
  if (!engine::Engine::HasCurrent()) return 1.0f;
  return static_cast<float>(engine::Engine::Current().ScreenHeight) / 1280.0f;
}

}  // namespace zorvik
