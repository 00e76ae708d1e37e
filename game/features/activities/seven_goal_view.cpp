/*
 * Shows the goals of one event day at a time, along with the event total, the time left and the
 * withdraw button. OnEnter builds the day tabs, takes a snapshot of the draw progress and passes
 * the current day to ShowTaskByDay, which rebuilds the goal items from the player's record. Update
 * then runs the countdown down from the value OnEnter stored. GotoDraw works on the draw row that
 * OnEnter cached, so it does nothing until an entry has found one.
 */
#include "game/features/activities/seven_goal_view.h"

#include <algorithm>
#include <string>

#include "game/features/grid/current_player.h"
#include "game/rules/activities/seven_goal_item_content.h"
#include "game/rules/common/notices.h"
#include "game/rules/common/time_utils.h"
#include "game/rules/common/utils.h"
#include "game/rules/tables/seven_goal_tbl.h"
#include "game/rules/tables/seven_goal_withdraw_item_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/we_chat_util.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void SevenGoalView::Init() {
  engine::Ref<SevenGoalView> self(this);
  auto wire = [self](const engine::Ref<engine::Button>& button, void (SevenGoalView::*click)()) {
    if (!button) return;
    button->OnClick.AddListener([self, click] {
      if (SevenGoalView* view = self.Get()) (view->*click)();
    });
  };
  wire(CloseButton, &SevenGoalView::ClickClose);
  wire(DrawButton, &SevenGoalView::GotoDraw);
}

// The old goal items go before the player check, so without a player the list is left empty rather
// than stale.
void SevenGoalView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  PlayerData* player = CurrentPlayer();
  ClearItems();
  if (!player) return;
  engine::GameObject* dayBar = DayTransform.Get();
  // The tabs outlive an entry: they are built only while _days is empty, and later entries reuse
  // them.
  if (_days.empty() && dayBar && DayItemTemp)
    for (int32_t day = 1; day <= 7; ++day) {
      engine::GameObject* object = engine::Instantiate(DayItemTemp, dayBar);
      DayItem* tab = object ? object->GetComponent<DayItem>() : nullptr;
      if (!tab) continue;
      object->SetName("Day" + std::to_string(day));
      // Tabs are centred on day 4. With a spacing of 120, day 1 sits at -360, day 4 at 0 and day 7
      // at 360.
      object->LocalPosition = {(static_cast<float>(day) - 4) * DaySpacing, 0, 0};
      object->SetActive(true);
      tab->BindData(day, *this);
      _days.emplace_back(tab);
    }

  SevenGoalData& seven = player->SevenGoalDatas;
  int32_t now = seven.NowDay();
  // A day of -1 skips the whole block, so the countdown, the draw row and the snapshot keep their
  // earlier values and no goals are listed.
  if (now != -1) {
    _countDown = static_cast<double>(seven.CountDownTime());
    _day = now;
    if (dayBar) {
      // The resting position is recorded once, before the first shift. Reading it again on each
      // entry would move the bar another 270 to the left every time from day 5 on.
      if (!_dayBarPlaced) {
        _dayBarPlaced = true;
        _dayBarX = dayBar->LocalPosition.x;
      }
      dayBar->LocalPosition.x = now >= 5 ? _dayBarX - LateDaysShift : _dayBarX;
    }
    const auto* draws = TableManager::GetTable<SevenGoalWithDrawItemTbl>();
    _drawRow = draws && !draws->list.empty() ? &draws->list.front() : nullptr;
    if (_drawRow) {
      const WithDrawInfo* info = seven.GetWithDrawInfo(_drawRow->id);
      // A draw with no entry in the record counts as status 0.
      _draw = {_drawRow->id,          _drawRow->amount,      _drawRow->actualAmount,
               seven.CurrentProgress, _drawRow->maxProgress, info ? info->Status : 0};
      if (Rmb1) Rmb1->SetText(LocalizationManager::GetStringFormatOf("money_rule", {_draw.Rmb}));
      // A target of zero or less shows a full bar, which also avoids dividing by zero.
      if (Progress1)
        Progress1->SetValue(_draw.maxProgress > 0 ? static_cast<float>(_draw.currentProgress) /
                                                        static_cast<float>(_draw.maxProgress)
                                                  : 1.0f);
      if (ProgressText1)
        ProgressText1->SetText(LocalizationManager::GetStringFormatOf(
            "qrmb_1", {_draw.currentProgress, _draw.maxProgress}));
    }
    ShowTaskByDay(now);
  }
  ShowDayRedPoint();
  SaveCurrentPlayer();
}

void SevenGoalView::Update() {
  _countDown -= engine::Engine::Current().DeltaTime();
  // Once the time has run out the text is no longer written and keeps its last value.
  if (_countDown > 0 && CountDownText)
    CountDownText->SetText(TimeUtils::GetDayCountDownTime(static_cast<int>(_countDown)));
  if (engine::ScrollRect* days = DayScroll.Get()) {
    // The margin keeps an arrow hidden when the bar rests almost at its end: 0.01 hides the left
    // one, 0.5 shows both, 0.99 hides the right one.
    constexpr float Edge = 0.02f;
    float position = days->HorizontalNormalizedPosition();
    SetShown(MoreDaysLeft, position > Edge);
    SetShown(MoreDaysRight, position < 1 - Edge);
  }
}

void SevenGoalView::ClearItems() {
  for (auto item = _items.rbegin(); item != _items.rend(); ++item)
    if (SevenGoalItem* goal = item->Get()) engine::Destroy(goal->Owner());
  _items.clear();
}

void SevenGoalView::ShowTaskByDay(int32_t day) {
  _day = day;
  ClearItems();
  PlayerData* player = CurrentPlayer();
  const auto* table = TableManager::GetTable<SevenGoalTbl>();
  engine::GameObject* list = ItemTransform.Get();
  if (player && table && list && SevenGoalItemTemp) {
    std::vector<SevenGoalItemContent> contents;
    // A table row without a matching entry in the player's record is left out of the list.
    for (const SevenGoalConfig* row : table->GetSevenGoalItemByDay(day))
      if (const SevenGoalItemData* goal = player->SevenGoalDatas.GetByDayType(row->type, day))
        contents.emplace_back(*goal, *row);
    // The stable sort keeps goals with equal sort values in the order the table returned them.
    std::stable_sort(contents.begin(), contents.end(),
                     [](const auto& x, const auto& y) { return x.sort < y.sort; });
    // Positions are measured from the list's centre. With a height of 600 and a spacing of 130 the
    // first item sits at 235, the next at 105.
    float top = list->Size.y / 2 - ItemSpacing / 2;
    for (const SevenGoalItemContent& content : contents) {
      engine::GameObject* object = engine::Instantiate(SevenGoalItemTemp, list);
      SevenGoalItem* item = object ? object->GetComponent<SevenGoalItem>() : nullptr;
      if (!item) continue;
      object->SetName("Goal" + std::to_string(content.type));
      // The offset counts the items already placed, not the loop's turn, so one that could not be
      // built leaves no gap.
      object->LocalPosition = {0, top - ItemSpacing * static_cast<float>(_items.size()), 0};
      object->SetActive(true);
      item->BindData(content, *this);
      _items.emplace_back(item);
    }
  }
  if (engine::GameObject* content = RectTransform.Get()) content->LocalPosition.y = 0;
  for (const auto& ref : _days)
    if (DayItem* tab = ref.Get()) tab->SetClick(tab->Day() == day);
}

void SevenGoalView::ShowDayRedPoint() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  // The day is taken from the tab's place in _days, so the tabs must stay in day order.
  for (size_t i = 0; i < _days.size(); ++i)
    if (DayItem* tab = _days[i].Get())
      tab->SetRedPoint(player->ShowSevenDayRedPoint(static_cast<int32_t>(i) + 1));
}

void SevenGoalView::GotoDraw() {
  PlayerData* player = CurrentPlayer();
  if (!player || !_drawRow) return;
  SevenGoalData& seven = player->SevenGoalDatas;
  // This first check uses the snapshot that the progress bar shows; the live total is compared
  // further down.
  if (_draw.currentProgress < _drawRow->maxProgress) {
    ShowNotice(LocalizationManager::GetStringOf("qrmb_8"));
    return;
  }
  WithDrawInfo* info = seven.GetWithDrawInfo(_drawRow->id);
  if (info && info->Status == 2) {
    ShowNotice(LocalizationManager::GetStringOf("withdraw_haveDone"));
    return;
  }
  const auto* draws = TableManager::GetTable<SevenGoalWithDrawItemTbl>();
  // The row is looked up again by id and compared with the live total. If it is gone, the notice
  // shows "?" as the target.
  const SevenGoalWithDrawItemConfig* row = draws ? draws->GetWithDrawItem(_drawRow->id) : nullptr;
  if (!row || seven.CurrentProgress < row->maxProgress) {
    ShowNotice(LocalizationManager::GetStringFormatOf(
        "withdraw_processNotEnough",
        {row ? FormatArg(row->maxProgress) : FormatArg("?"), seven.CurrentProgress}));
    return;
  }
  WeChatUtil* wechat = WeChatUtil::Instance();
  // This check must pass before anything is written, so a failure leaves the record as it was.
  if (!wechat || !wechat->CheckWeChat()) return;
  // Status 2 marks the draw as done and makes the next click stop at the notice above. The
  // snapshot is updated too, so Draw() agrees with the record without a new entry.
  if (info)
    info->Status = 2;
  else
    seven.WithDraws.emplace_back(_drawRow->id, 2);
  _draw.status = 2;
  SaveCurrentPlayer();
  ShowConfirmation(LocalizationManager::GetStringOf("withdraw_success"));
}

void SevenGoalView::ClickClose() {
  CloseView();
}

std::vector<SevenGoalItem*> SevenGoalView::Items() const {
  std::vector<SevenGoalItem*> items;
  for (const auto& ref : _items)
    if (SevenGoalItem* item = ref.Get()) items.push_back(item);
  return items;
}

}  // namespace zorvik
