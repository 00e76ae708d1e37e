#pragma once

#include <array>
#include <cstdint>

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

  ZORVIK_FIELDS(TodayCount, LastResetHour)
};

}  // namespace zorvik
