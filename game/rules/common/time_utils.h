#pragma once

#include <cstdint>
#include <string>

namespace zorvik {

class TimeUtils {
 public:
  // Whether the moment `time` (ticks, local) belongs to an earlier day than today.
  static bool IsDailyFirst(int64_t time);
  // "{0} days {1} hours" of a countdown; whole days only from 25 hours on.
  static std::string GetDayCountDownTime(int second);
};

}  // namespace zorvik
