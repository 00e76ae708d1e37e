/*
 * Advances task counts by walking the task table, so a task gets its entry when its kind is first
 * counted. Adding and setting share UpdateTasks, which differs only in the function that yields
 * the new count. Those two save the player record, while ResetDailyTask leaves saving to its
 * caller.
 */
#include "game/rules/activities/task_data.h"

#include <algorithm>

#include "game/rules/common/player_saves.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/task_tbl.h"

namespace zorvik {

template <class Update>
void TaskData::UpdateTasks(ETaskType taskType, Update update) {
  if (const auto* table = TableManager::GetTable<TaskTbl>()) {
    for (const auto& row : table->list) {
      if (row.taskType != static_cast<int32_t>(taskType)) continue;
      TaskItemData& task = GetTask(row.taskId);
      // A finished task is frozen, so SetTaskCount with a smaller number cannot undo it.
      if (task.Count >= row.needCount) continue;
      // The sum is made in 64 bits and capped before narrowing: 8 plus 5 against a need of 10
      // stores 10.
      task.Count = static_cast<int32_t>(std::min<int64_t>(update(task.Count), row.needCount));
    }
  }
  SavePlayerRecord();
}

void TaskData::AddTaskCount(ETaskType taskType, int32_t count) {
  UpdateTasks(taskType, [count](int32_t current) { return int64_t{current} + count; });
}

void TaskData::SetTaskCount(ETaskType taskType, int32_t count) {
  UpdateTasks(taskType, [count](int32_t) { return int64_t{count}; });
}

TaskItemData& TaskData::GetTask(const std::string& taskId) {
  for (auto& task : Tasks)
    if (task.TaskId == taskId) return task;
  Tasks.push_back({taskId, 0, false});
  return Tasks.back();
}

void TaskData::ResetDailyTask() {
  for (auto& task : Tasks) {
    const TaskConfig* row = task.Config();
    // A task whose row is gone has no known tab, so it keeps its count and claim.
    if (!row || row->tabType != static_cast<int32_t>(ETaskTabType::DailyTask)) continue;
    task.Count = 0;
    task.Rewarded = false;
  }
}

bool TaskData::ShowRedPoint() const {
  return std::any_of(Tasks.begin(), Tasks.end(),
                     [](const TaskItemData& task) { return task.Finished() && !task.Rewarded; });
}

}  // namespace zorvik
