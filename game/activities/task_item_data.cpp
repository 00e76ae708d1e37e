/*
 * Finds a task's table row by its TaskId, looked up afresh on each call.
 */
#include "game/activities/task_item_data.h"

#include "game/tables/table_manager.h"
#include "game/tables/task_tbl.h"

namespace zorvik {

const TaskConfig* TaskItemData::Config() const {
  return TableManager::GetConfig<TaskTbl, TaskConfig>(TaskId);
}

}  // namespace zorvik
