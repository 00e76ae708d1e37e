#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/json.h"

namespace zorvik {

struct PlayerData;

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
  void UpdateTime(float deltaTime);

  void SetStartTime(engine::DateTime time);
  // Midnight of the cycle's first day; none when StartTime is not a date.
  std::optional<engine::DateTime> GetStartTime() const;
  // Today's day of the cycle, 1 to 7; days before the cycle's start count as its first day.
  int GetCurDayNum() const;
  // Today has been signed.
  bool Signed() const;
  // Whether `player` may sign today. `now` is not consulted: the sign-in day is always today's.
  static bool IsCanSign(bool showTip, engine::DateTime now, const PlayerData& player);
  // The online reward of row `index` has been earned by today's play time and not claimed.
  bool IsCanOnline(size_t index) const;
  // Some online reward row can be claimed.
  bool IsCanOnline() const;

  ZORVIK_FIELDS(StartTime, SignTimeList, OnlineRewardGet, OnlineTime)
};

}  // namespace zorvik
