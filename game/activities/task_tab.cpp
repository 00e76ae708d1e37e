/*
 * Switches a tab's selected mark and its claim mark independently of each other.
 */
#include "game/activities/task_tab.h"

#include "game/pages/view_parts.h"

namespace zorvik {

void TaskTab::BindValue(bool selected, bool canReward) {
  SetShown(SelectedObj, selected);
  SetShown(CanRewardObj, canReward);
}

}  // namespace zorvik
