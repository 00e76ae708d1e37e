#pragma once

#include <cstdint>

#include "engine/json.h"

namespace zorvik {

// The player's progress on one seven-day goal (one table row: a day and a goal kind).
struct SevenGoalItemData {
  static constexpr int32_t InProgress = 0;
  static constexpr int32_t Reached = 1;
  static constexpr int32_t Claimed = 2;

  int32_t Day = 0;   // 1 to 7
  int32_t Type = 0;  // a SevenGoalType
  int32_t CurrentProgress = 0;
  int32_t MaxProgress = 0;  // the table's target
  int32_t Status = InProgress;
  ZORVIK_FIELDS(Day, Type, CurrentProgress, MaxProgress, Status)
};

}  // namespace zorvik
