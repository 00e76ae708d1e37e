#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/rules/activities/seven_goal_item_data.h"
#include "game/rules/cashout/with_draw_info.h"

namespace zorvik {

// The one-off seven-day event of a new player: its goals, their progress and the event total.
struct SevenGoalData {
  bool IsEnd = false;     // set for good once the event is over
  std::string StartTime;  // first day of the event, "yyyy-MM-dd"
  int32_t LastDay = 0;
  int32_t CurrentProgress = 0;  // sum of the scores of the claimed goals
  std::vector<SevenGoalItemData> Goals;
  std::vector<WithDrawInfo> WithDraws;

  // Starts the event today with one goal per table row.
  void Init();
  // The event day 1 to 7, or -1 once the event is over (then marked as over for good).
  int32_t NowDay();
  // The event day 1 to 7, or -1 once the event is over, changing nothing.
  int32_t EventDay() const;
  // While the event runs: some goal is reached and not claimed.
  bool HasRedPoint() const;
  // Brings the goals in line with the table; `lv` is the highest hero level reached.
  void CheckTask(int32_t lv);
  void AddTaskProgress(int32_t taskType, int32_t progress);
  SevenGoalItemData* GetByDayType(int32_t type, int32_t day);
  // The progress of the goal of that kind and day; 0 when there is none.
  int32_t GetTaskProgress(int32_t taskType, int32_t day);
  // Whole seconds until the midnight that ends the event's seventh day.
  int64_t CountDownTime() const;
  WithDrawInfo* GetWithDrawInfo(int32_t id);

  ZORVIK_FIELDS(IsEnd, StartTime, LastDay, CurrentProgress, Goals, WithDraws)
};

}  // namespace zorvik
