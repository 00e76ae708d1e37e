/*
 * Shows or hides the tab's selected mark and its red point.
 */
#include "game/features/activities/task_tab.h"

#include "game/services/ui/view_parts.h"

namespace zorvik {

void TaskTab::BindValue(bool selected, bool canReward) {
  SetShown(SelectedObj, selected);
  SetShown(CanRewardObj, canReward);
}

}  // namespace zorvik
