#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/clock.h"
#include "engine/core/routine.h"

namespace zorvik {

using engine::DateTime;

// Small operations shared across the game: date arithmetic, compact numbers, chance draws,
// delayed calls and the screen scale.
class Utils {
 public:
  static int64_t DateDiffSecond(DateTime a, DateTime b);
  static double DateDiffDay(DateTime a, DateTime b);
  static int64_t GetTimeStamp(DateTime t);
  static std::string GetString(float value);
  static std::string SubNickName(const std::string& nickName);
  static bool RandomResult(int prob);
  static bool RandomResult(float prob);
  static int RandomRange(int from, int to);
  // A place on the battle's spawn band, both edges included.
  static float RandomEnemyX();
  // Waits `seconds` of game time, then calls `action`; start it on one of your components.
  static engine::Routine DelayInvoke(std::function<void()> action, float seconds);
  // Waits `seconds` of real time, which the game clock neither slows nor pauses, then calls
  // `action`.
  static engine::Routine DelayInvokeRealSeconds(std::function<void()> action, double seconds);
  // A whole number in [0, count) from a generator freshly seeded with `seed`; 0 for an empty
  // range. The same seed always gives the same number.
  static int64_t SeededDraw(uint32_t seed, int64_t count);
  static float ScreenPro();
};

}  // namespace zorvik
