/*
 * Clears count and claim on the tasks whose row is on the daily tab; entries without a row stay
 * untouched.
 */
#include "game/activities/task_data.h"

#include "game/activities/task_types.h"
#include "game/tables/task_tbl.h"

namespace zorvik {

void TaskData::ResetDailyTask() {
  for (auto& task : Tasks) {
    const TaskConfig* row = task.Config();
    if (!row || row->tabType != static_cast<int32_t>(ETaskTabType::DailyTask)) continue;
    task.Count = 0;
    task.Rewarded = false;
  }
}

}  // namespace zorvik
