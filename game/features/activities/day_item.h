#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/ui/ui_item_base.h"

namespace zorvik {

class SevenGoalView;

// One day tab of the seven-day goals: its day, a selected and an unselected look, and a red
// point while the day has a goal to claim.
class DayItem : public UIItemBase {
 public:
  engine::Ref<engine::Text> DayText1;
  engine::Ref<engine::Text> DayText2;
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::GameObject> ClickObj;
  engine::Ref<engine::GameObject> UnClickObj;
  engine::Ref<engine::GameObject> RedPoint;
  // Shown on the days that have not begun yet.
  engine::Ref<engine::GameObject> Locked;

  void BindData(int32_t day, SevenGoalView& view);
  void SetClick(bool click);
  void SetRedPoint(bool shown);
  // Shows the day when it has begun; otherwise says it has not.
  void OnClick();

  int32_t Day() const { return _day; }

 private:
  int32_t _day = 0;
  engine::Ref<SevenGoalView> _view;
  bool _wired = false;
};

}  // namespace zorvik
