/*
 * Finds the roulette period an hour falls in: hour 14 gives 12, and hour 20 gives 18.
 */
#include "game/activities/roulette_data.h"

#include "engine/clock.h"

namespace zorvik {

RouletteData::RouletteData() : LastResetHour(PeriodStartHour(engine::Clock::Now().Hour())) {}

int32_t RouletteData::PeriodStartHour(int hour) {
  int32_t period = Hours.front();
  for (int32_t start : Hours)
    if (start <= hour) period = start;
  return period;
}

}  // namespace zorvik
