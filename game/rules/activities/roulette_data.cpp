/*
 * Counts roulette spins per period of the day and tells which spins need a video. LeaveCount runs
 * CheckReset before using the count; IsAdRoulette reads the count as it stands, so the period
 * check has to come first.
 */
#include "game/rules/activities/roulette_data.h"

#include <algorithm>
#include <string>

#include "engine/clock.h"
#include "game/rules/common/number_list.h"
#include "game/rules/common/player_saves.h"
#include "game/rules/tables/config.h"

namespace zorvik {

RouletteData::RouletteData() : LastResetHour(PeriodStartHour(engine::Clock::Now().Hour())) {}

int32_t RouletteData::PeriodStartHour(int hour) {
  int32_t period = Hours.front();
  // Hours ascends, so the last start not after `hour` wins: 13 gives 12, 23 gives 18.
  for (int32_t start : Hours)
    if (start <= hour) period = start;
  return period;
}

int32_t RouletteData::LeaveCount() {
  CheckReset();
  return Config::Get<int32_t>("RouletteCount", 5) - TodayCount;
}

bool RouletteData::IsAdRoulette() {
  if (!_adCountList) {
    _adCountList =
        NumbersOf(Config::Get<std::string>("RouletteAdCountList", "4,7,10"), "RouletteAdCountList");
  }
  return std::find(_adCountList->begin(), _adCountList->end(), TodayCount + 1) !=
         _adCountList->end();
}

void RouletteData::CheckReset() {
  int32_t period = PeriodStartHour(engine::Clock::Now().Hour());
  if (period == LastResetHour) return;
  TodayCount = 0;
  LastResetHour = period;
  SavePlayerRecord();
}

}  // namespace zorvik
