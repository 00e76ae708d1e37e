#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"

namespace zorvik {

struct TaskConfig;

// The player's progress on one task of the task table.
struct TaskItemData {
  std::string TaskId;  // the row's taskId
  int32_t Count = 0;   // never above the row's needCount
  bool Rewarded = false;

  // The task's table row; none (and an error logged) when the id is not in the table.
  const TaskConfig* Config() const;
  // The count has reached the row's need; false for a task without a row.
  bool Finished() const;

  ZORVIK_FIELDS(TaskId, Count, Rewarded)
};

}  // namespace zorvik
