#pragma once

#include <string>
#include <vector>

#include "engine/json.h"
#include "game/rules/activities/task_item_data.h"
#include "game/rules/activities/task_types.h"

namespace zorvik {

// The player's counted tasks: one entry per task id, made on first use and never removed.
struct TaskData {
  std::vector<TaskItemData> Tasks;

  // Adds `count` to every unfinished task of the kind, up to its need; saves the player record.
  void AddTaskCount(ETaskType taskType, int32_t count);
  // Sets every unfinished task of the kind to `count`, up to its need; saves the player record.
  void SetTaskCount(ETaskType taskType, int32_t count);
  // The entry of the task, made when missing. Making an entry moves the others in memory.
  TaskItemData& GetTask(const std::string& taskId);
  // A new calendar day: the daily tasks start counting again.
  void ResetDailyTask();
  // Some task, in any tab, is finished and not yet claimed.
  bool ShowRedPoint() const;

  ZORVIK_FIELDS(Tasks)

 private:
  template <class Update>
  void UpdateTasks(ETaskType taskType, Update update);
};

}  // namespace zorvik
