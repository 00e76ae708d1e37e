/*
 * Looks the table row up on each call instead of storing it, so a changed needCount decides at
 * once whether a task is finished.
 */
#include "game/rules/activities/task_item_data.h"

#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/task_tbl.h"

namespace zorvik {

const TaskConfig* TaskItemData::Config() const {
  return TableManager::GetConfig<TaskTbl, TaskConfig>(TaskId);
}

bool TaskItemData::Finished() const {
  const TaskConfig* row = Config();
  return row && Count >= row->needCount;
}

}  // namespace zorvik
