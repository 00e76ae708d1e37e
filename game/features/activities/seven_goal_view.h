#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/features/activities/day_item.h"
#include "game/features/activities/seven_goal_item.h"
#include "game/rules/activities/seven_draw.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

struct SevenGoalWithDrawItemConfig;

// "ui_sevengoal": the seven-day goals of a new player, one day at a time, with the event total
// towards the withdraw button and the time left. No arguments.
class SevenGoalView : public UIBase {
 public:
  // How far the day bar moves left so that days 5 to 7 are in view.
  static constexpr float LateDaysShift = 270;

  engine::Ref<engine::Text> Rmb1;
  engine::Ref<engine::Text> ProgressText1;
  engine::Ref<engine::Text> CountDownText;
  engine::Ref<engine::Slider> Progress1;
  engine::Ref<engine::GameObject> RectTransform;  // the scrolling content of the goal list
  engine::Ref<engine::GameObject> DayTransform;
  // The day bar's scroll view and the arrows at its ends, each shown while tabs are hidden
  // beyond its side.
  engine::Ref<engine::ScrollRect> DayScroll;
  engine::Ref<engine::GameObject> MoreDaysLeft;
  engine::Ref<engine::GameObject> MoreDaysRight;
  engine::Ref<engine::GameObject> ItemTransform;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> DrawButton;
  // Build one goal item and one day tab.
  engine::Prefab SevenGoalItemTemp;
  engine::Prefab DayItemTemp;
  float ItemSpacing = 130;
  float DaySpacing = 120;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;
  void Update() override;

  void ShowTaskByDay(int32_t day);
  void ShowDayRedPoint();
  void GotoDraw();
  void ClickClose();

  int32_t DisplayedDay() const { return _day; }
  // The goal items on show, top first.
  std::vector<SevenGoalItem*> Items() const;
  const SevenDraw& Draw() const { return _draw; }

 private:
  void ClearItems();

  const SevenGoalWithDrawItemConfig* _drawRow = nullptr;
  SevenDraw _draw;
  std::vector<engine::Ref<SevenGoalItem>> _items;
  std::vector<engine::Ref<DayItem>> _days;
  int32_t _day = 1;
  double _countDown = 0;
  float _dayBarX = 0;
  bool _dayBarPlaced = false;
};

}  // namespace zorvik
