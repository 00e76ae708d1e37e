/*
 * Compares a moment with today's midnight and words countdowns.
 */
#include "game/rules/common/time_utils.h"

#include "engine/clock.h"
#include "game/rules/common/texts.h"

namespace zorvik {

bool TimeUtils::IsDailyFirst(int64_t time) {
  return time < engine::Clock::Now().Date().Ticks;
}

std::string TimeUtils::GetDayCountDownTime(int second) {
  int hours = second / 3600;
  int days = 0;
  // 89999 seconds give 0 days 24 hours; 90000 give 1 day 1 hour.
  if (second >= 90000) {
    days = second / 86400;
    hours %= 24;
  }
  return TextFormatOf("qrmb_5", {days, hours});
}

}  // namespace zorvik
