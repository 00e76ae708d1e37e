/*
 * Counts roulette spins per period of the day and tells which of them need a video. LeaveCount
 * runs the period check before reading the count, while IsAdRoulette takes the count as it stands,
 * so after a period boundary CheckReset or LeaveCount has to come first.
 */
#include "game/rules/activities/roulette_data.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/log.h"
#include "game/rules/common/player_saves.h"
#include "game/rules/tables/config.h"

namespace zorvik {

RouletteData::RouletteData() : LastResetHour(PeriodStartHour(engine::Clock::Now().Hour())) {}

int32_t RouletteData::PeriodStartHour(int hour) {
  int32_t period = Hours.front();
  // The last start that is not after the hour wins, which relies on Hours being ascending: hour 13
  // passes 0 and 12 but not 18, so the period is 12.
  for (int32_t start : Hours)
    if (start <= hour) period = start;
  return period;
}

int32_t RouletteData::LeaveCount() {
  CheckReset();
  return Config::Get<int32_t>("RouletteCount", 5) - TodayCount;
}

bool RouletteData::IsAdRoulette() {
  // Parsed on first use and then kept by this object, so a later change of the setting has no
  // effect on it.
  if (!_adCountList) {
    _adCountList.emplace();
    std::string text = Config::Get<std::string>("RouletteAdCountList", "4,7,10");
    std::string_view rest = text;
    while (true) {
      size_t comma = rest.find(',');
      std::string_view part = rest.substr(0, comma);
      int32_t spin = 0;
      auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), spin);
      if (error == std::errc{} && end == part.data() + part.size())
        _adCountList->push_back(spin);
      else
        engine::Log::Error("RouletteAdCountList entry \"" + std::string(part) +
                           "\" is not a whole number; skipped");
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  // TodayCount holds the spins already made: after 3 spins the next is number 4, which is in the
  // default list.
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
