#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "game/rules/activities/task_types.h"

namespace zorvik {

// A tab of the task list: marked while selected, with a red point while one of its tasks can
// be claimed.
class TaskTab : public engine::Component {
 public:
  ETaskTabType TabType = ETaskTabType::DailyTask;
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::GameObject> SelectedObj;
  engine::Ref<engine::GameObject> CanRewardObj;

  void BindValue(bool selected, bool canReward);
};

}  // namespace zorvik
