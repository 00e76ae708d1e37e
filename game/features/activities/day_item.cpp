/*
 * Shows one day tab and passes its click to the view it was bound to. BindData has to come first,
 * because it sets the day that is compared with NowDay and the view that OnClick needs.
 */
#include "game/features/activities/day_item.h"

#include "game/features/activities/seven_goal_view.h"
#include "game/features/grid/current_player.h"
#include "game/rules/common/notices.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void DayItem::BindData(int32_t day, SevenGoalView& view) {
  _day = day;
  _view = engine::Ref<SevenGoalView>(&view);
  std::string text = LocalizationManager::GetStringFormatOf("day", {day});
  if (DayText1) DayText1->SetText(text);
  if (DayText2) DayText2->SetText(text);
  // Binding again must not add a second listener; the first one stays right because OnClick reads
  // _day and _view at click time.
  if (!_wired && Button) {
    _wired = true;
    engine::Ref<DayItem> self(this);
    Button->OnClick.AddListener([self] {
      if (DayItem* item = self.Get()) item->OnClick();
    });
  }
}

void DayItem::SetClick(bool click) {
  SetShown(ClickObj, click);
  SetShown(UnClickObj, !click);
  PlayerData* player = CurrentPlayer();
  int32_t today = player ? player->SevenGoalDatas.NowDay() : -1;
  // On day 3 the tabs from 4 on show the lock; with no player the day is -1 and the lock stays
  // hidden.
  SetShown(Locked, today != -1 && _day > today);
}

void DayItem::SetRedPoint(bool shown) {
  SetShown(RedPoint, shown);
}

void DayItem::OnClick() {
  PlayerData* player = CurrentPlayer();
  SevenGoalView* view = _view.Get();
  if (!player || !view) return;
  if (player->SevenGoalDatas.NowDay() >= _day)
    view->ShowTaskByDay(_day);
  else
    ShowNotice(LocalizationManager::GetStringOf("qrmb_3"));
}

}  // namespace zorvik
