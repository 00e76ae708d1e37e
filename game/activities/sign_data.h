#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/json.h"

namespace zorvik {

// The seven-day sign-in cycle and today's online-time rewards.
struct SignData {
  std::string StartTime;                  // first day of the cycle, "yyyy-MM-dd"
  std::vector<std::string> SignTimeList;  // days signed in this cycle, "yyyy-MM-dd"
  std::vector<int32_t> OnlineRewardGet;   // `min` of the online rewards claimed today
  float OnlineTime = 0;                   // seconds played since the last daily reset

  // A new cycle starting today.
  void Init();
  // Starts a new cycle from the eighth calendar day of the current one.
  void Check();
  // A new calendar day: today's online rewards start over.
  void ResetDaily();

  void SetStartTime(engine::DateTime time);
  // Midnight of the cycle's first day; none when StartTime is not a date.
  std::optional<engine::DateTime> GetStartTime() const;

  ZORVIK_FIELDS(StartTime, SignTimeList, OnlineRewardGet, OnlineTime)
};

}  // namespace zorvik
