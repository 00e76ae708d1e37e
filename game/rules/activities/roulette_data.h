#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/json.h"

namespace zorvik {

// Roulette spins made in the current period of the day.
struct RouletteData {
  // The periods of the day start at these hours.
  static constexpr std::array<int32_t, 3> Hours = {0, 12, 18};

  int32_t TodayCount = 0;
  int32_t LastResetHour = 0;  // start hour of the period in which TodayCount was last reset

  // A new record starts in the current period.
  RouletteData();
  static int32_t PeriodStartHour(int hour);

  // Spins left in the current period, after the period check.
  int32_t LeaveCount();
  // Whether the next spin of the period needs a rewarded video first.
  bool IsAdRoulette();
  // A new period (by its start hour only) starts counting from zero; saves the player record.
  void CheckReset();

  ZORVIK_FIELDS(TodayCount, LastResetHour)

 private:
  std::optional<std::vector<int32_t>> _adCountList;  // spin numbers that need a video
};

}  // namespace zorvik
