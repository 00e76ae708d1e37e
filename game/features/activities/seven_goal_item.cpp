/*
 * Fills one goal row and answers its two buttons. BindData wires the buttons once, sets the fixed
 * texts and icon, and hands over to RefreshData, which sets the progress and lets the status
 * decide between go button, claim button and claimed mark. Going to a goal plays a video, opens
 * another view or closes this one, and a watched video adds progress and binds the row again. A
 * claim is checked against the player record, then opens the money pop-up, whose completion does
 * the marking. Binding must come first, as clicks rely on the view, day and kind it stores.
 */
#include "game/features/activities/seven_goal_item.h"

#include <string>

#include "game/features/activities/seven_goal_view.h"
#include "game/features/grid/current_player.h"
#include "game/features/pages/get_money_view.h"
#include "game/rules/activities/seven_goal_item_content.h"
#include "game/rules/activities/seven_goal_type.h"
#include "game/rules/common/utils.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/tables/seven_goal_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
// A goal kind that no table uses yet; its go button leads to the withdrawal view, where the
// event's cash is taken.
constexpr int32_t WithdrawGoal = 6;
}  // namespace

void SevenGoalItem::BindData(const SevenGoalItemContent& content, SevenGoalView& view) {
  _view = engine::Ref<SevenGoalView>(&view);
  // A row can be bound more than once, as OnVideoWatched does, and a second pair of listeners
  // would make one click act twice.
  if (!_wired) {
    _wired = true;
    engine::Ref<SevenGoalItem> self(this);
    if (GotoButton)
      GotoButton->OnClick.AddListener([self] {
        if (SevenGoalItem* item = self.Get()) item->Goto();
      });
    if (GetButton)
      GetButton->OnClick.AddListener([self] {
        if (SevenGoalItem* item = self.Get()) item->Get();
      });
  }
  if (engine::Image* image = ItemImage.Get()) {
    AtlasManager* atlas = AtlasManager::Instance();
    image->SetSprite(atlas ? atlas->GetSprite(content.icon) : nullptr);
  }
  if (Desc) Desc->SetText(LocalizationManager::GetStringFormatOf("seven_score", {content.goal}));
  if (MoneyDesc)
    MoneyDesc->SetText(
        LocalizationManager::GetStringFormatOf("qrmb_9", {Utils::GetString(content.money)}));
  RefreshData(content);
}

void SevenGoalItem::RefreshData(const SevenGoalItemContent& content) {
  _day = content.day;
  _type = content.type;
  // The slider takes a share: 3 of 5 gives 0.6. Casting before the division keeps the fraction,
  // and a maximum of zero or less shows a full bar instead of dividing by it.
  if (ProgressSlider)
    ProgressSlider->SetValue(content.maxProgress > 0 ? static_cast<float>(content.currentProgress) /
                                                           static_cast<float>(content.maxProgress)
                                                     : 1.0f);
  if (ProgressText) ProgressText->SetText(content.desc);
  bool inProgress = content.status == SevenGoalItemData::InProgress;
  SetShown(GotoButton, inProgress);
  SetShown(GetButton, content.status == SevenGoalItemData::Reached);
  SetShown(Got, content.status == SevenGoalItemData::Claimed);
  if (inProgress && content.type == SevenGoalType::Ad)
    if (engine::Image* image =
            GotoButton ? GotoButton->Owner()->GetComponent<engine::Image>() : nullptr) {
      AtlasManager* atlas = AtlasManager::Instance();
      image->SetSprite(atlas ? atlas->GetSprite("ui_btn_gk") : nullptr);
      image->SetNativeSize();
    }
}

void SevenGoalItem::Goto() {
  switch (_type) {
    case SevenGoalType::Ad: {
      SDKManager* sdk = SDKManager::Instance();
      if (!sdk) return;
      engine::Ref<SevenGoalItem> self(this);
      // The ad ends after this call has returned, so the callback holds a Ref and asks it for the
      // row again before using it.
      sdk->PlayVideoAd(AdType::Seven, [self] {
        if (SevenGoalItem* item = self.Get()) item->OnVideoWatched();
      });
      return;
    }
    case SevenGoalType::WinPhoneSign:
      ShowView("ui_winPhone");
      return;
    case SevenGoalType::Roulette:
      // The next view is opened from the callback handed to CloseView, unlike the phone sign-in
      // above, which is opened without closing this view here.
      CloseView([] { ShowView("ui_roulette"); });
      return;
    case WithdrawGoal:
      CloseView([] { ShowView("ui_withdraw"); });
      return;
    default:
      // Heroes are levelled up and board red pockets dropped on the merge grid, under the views.
      CloseView();
      return;
  }
}

// Adds one to the video goal and saves before anything is redrawn, so that the row and the day
// tabs are drawn from the new count.
void SevenGoalItem::OnVideoWatched() {
  PlayerData* player = CurrentPlayer();
  SevenGoalView* view = _view.Get();
  if (!player || !view) return;
  SevenGoalData& seven = player->SevenGoalDatas;
  seven.AddTaskProgress(SevenGoalType::Ad, 1);
  SaveCurrentPlayer();
  const auto* table = TableManager::GetTable<SevenGoalTbl>();
  int32_t day = view->DisplayedDay();
  const SevenGoalConfig* row =
      table ? table->GetSevenGoalItemByDayType(day, SevenGoalType::Ad) : nullptr;
  const SevenGoalItemData* goal = seven.GetByDayType(SevenGoalType::Ad, day);
  if (row && goal) BindData(SevenGoalItemContent(*goal, *row), *view);
  view->ShowDayRedPoint();
}

void SevenGoalItem::Get() {
  PlayerData* player = CurrentPlayer();
  SevenGoalView* view = _view.Get();
  const auto* table = TableManager::GetTable<SevenGoalTbl>();
  if (!player || !view || !table) return;
  const SevenGoalConfig* row = table->GetSevenGoalItemByDayType(_day, _type);
  if (!row) return;
  int32_t day = view->DisplayedDay();
  SevenGoalData& seven = player->SevenGoalDatas;
  const SevenGoalItemData* goal = seven.GetByDayType(_type, day);
  // Both tests are needed: a claimed goal still has its full progress, say 10 of 10, and only its
  // status stops a second claim.
  if (seven.GetTaskProgress(row->type, day) < row->maxProgress || !goal ||
      goal->Status != SevenGoalItemData::Reached)
    return;
  // The pop-up pays first; the goal is then marked by kind and day, since this item is gone by
  // the time the pop-up closes.
  GetMoneyView::Action completion = [type = _type, day, score = row->score] {
    // The record is fetched anew because this runs after Get has returned. Kind, day and score
    // were copied into the capture for the same reason.
    PlayerData* paid = CurrentPlayer();
    if (!paid) return;
    SevenGoalItemData* claimed = paid->SevenGoalDatas.GetByDayType(type, day);
    // The pop-up receives this completion twice, so the Claimed test makes a repeated run
    // harmless: a score of 10 is added to the event total once.
    if (!claimed || claimed->Status == SevenGoalItemData::Claimed) return;
    paid->SevenGoalDatas.CurrentProgress += score;
    claimed->Status = SevenGoalItemData::Claimed;
    SaveCurrentPlayer();
  };
  ShowView("ui_getmoney",
           {row->money, EGetMoneyType::Seven, GetMoneyView::Action{}, completion, completion});
}

}  // namespace zorvik
