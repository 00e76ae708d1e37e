#pragma once

#include <vector>

#include "engine/json.h"
#include "game/activities/task_item_data.h"

namespace zorvik {

// The player's counted tasks: one entry per task id, made on first use and never removed.
struct TaskData {
  std::vector<TaskItemData> Tasks;

  // A new calendar day: the daily tasks start counting again.
  void ResetDailyTask();

  ZORVIK_FIELDS(Tasks)
};

}  // namespace zorvik
