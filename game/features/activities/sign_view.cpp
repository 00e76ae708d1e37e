/*
 * Runs the sign-in page: it shows the days and online rewards, opens the money pop-up for a claim
 * and writes the claim to the player's record. A claim passes through two steps, a click method
 * that checks and opens the pop-up, and a callback that records, saves and calls BindValue to
 * redraw. The player's SignData is the shared state that both steps read or change, and the view
 * keeps no copy of it.
 */
#include "game/features/activities/sign_view.h"

#include <string>

#include "game/features/grid/current_player.h"
#include "game/features/pages/get_money_view.h"
#include "game/rules/common/notices.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/tables/sign_online_reward_tbl.h"
#include "game/rules/tables/sign_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
// The listener holds a Ref and looks the view up at each click, so a click that finds no view does
// nothing. An unset button is skipped.
template <class View>
void Wire(const engine::Ref<engine::Button>& button, engine::Ref<View> view,
          std::function<void(View&)> click) {
  if (!button) return;
  button->OnClick.AddListener([view, click] {
    if (View* target = view.Get()) click(*target);
  });
}
}  // namespace

OnlineProcessItem* SignView::Online() const {
  return Owner()->GetComponent<OnlineProcessItem>();
}

void SignView::Init() {
  engine::Ref<SignView> self(this);
  Wire<SignView>(CloseBtn, self, [](SignView& view) { view.ClickClose(); });
  Wire<SignView>(SignButton, self, [](SignView& view) { view.ClickSign(); });
  Wire<SignView>(OnlineButton, self, [](SignView& view) { view.ClickOnline(); });
  if (OnlineProcessItem* online = Online()) {
    const engine::Ref<engine::Button>* buttons[] = {&online->OnlineBtn1, &online->OnlineBtn2,
                                                    &online->OnlineBtn3, &online->OnlineBtn4};
    // Each listener captures its own copy of the index, so OnlineBtn1 claims reward 0 and
    // OnlineBtn4 reward 3.
    for (size_t index = 0; index < std::size(buttons); ++index)
      Wire<SignView>(*buttons[index], self,
                     [index](SignView& view) { view.ClickOnlineButton(index); });
  }
}

void SignView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  // Check comes before BindValue so that the page is drawn from the record as Check leaves it.
  if (PlayerData* player = CurrentPlayer()) player->SignData.Check();
  BindValue();
  SDKManager::PlayBannerAd();
}

void SignView::BindValue() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  const auto* signs = TableManager::GetTable<SignTbl>();
  for (size_t i = 0; i < SignDayItemList.size(); ++i) {
    SignDayItem* item = SignDayItemList[i].Get();
    // Items beyond the end of the table are not bound. The day passed on is the index plus one.
    if (item && signs && i < signs->list.size())
      item->BindValue(signs->list[i], *player, static_cast<int>(i) + 1);
  }
  if (OnlineProcessItem* online = Online()) online->BindValue(*player);
  if (AtlasManager* atlas = AtlasManager::Instance())
    atlas->SetButtonEnable(SignButton.Get(), !player->SignData.Signed());
}

void SignView::ClickClose() {
  CloseView();
}

void SignView::ClickSign() {
  PlayerData* player = CurrentPlayer();
  if (!player || !SignData::IsCanSign(true, engine::Clock::Now(), *player)) return;
  const auto* signs = TableManager::GetTable<SignTbl>();
  // Day numbers start at 1, so day 1 reads row 0. A day of 0 would turn into a huge unsigned
  // index, which the bounds check below rejects.
  auto index = static_cast<size_t>(player->SignData.GetCurDayNum() - 1);
  if (!signs || index >= signs->list.size()) return;
  const SignConfig& row = signs->list[index];
  // Only money goes through the pop-up; other reward types are recorded at once.
  if (row.rewardType != SignTbl::RewardType_Money) {
    ClickSignBack();
    return;
  }
  engine::Ref<SignView> self(this);
  GetMoneyView::Action back = [self] {
    if (SignView* view = self.Get()) view->ClickSignBack();
  };
  // The same callback fills both of the last slots, so either one leads to ClickSignBack.
  ShowView("ui_getmoney",
           {row.rewardCount, EGetMoneyType::Sign, GetMoneyView::Action{}, back, back});
}

// Adding today's date comes before BindValue, which reads Signed() to set the sign button.
void SignView::ClickSignBack() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  player->AddExp(ELevelUpExpType::Sign);
  player->TaskData.AddTaskCount(ETaskType::Sign, 1);
  player->SignData.SignTimeList.push_back(engine::Clock::Now().ToString("yyyy-MM-dd"));
  SaveCurrentPlayer();
  BindValue();
}

void SignView::ClickOnline() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  // The lowest claimable index wins and the loop ends there, so one click opens one reward. If 1
  // and 2 are both claimable, it opens 1.
  for (size_t index = 0; index < OnlineProcessItem::RewardCount; ++index)
    if (player->SignData.IsCanOnline(index)) {
      ClickOnlineButton(index);
      return;
    }
  ShowNotice(LocalizationManager::GetStringOf("online_timeNotEnough"));
}

void SignView::ClickOnlineButton(size_t index) {
  PlayerData* player = CurrentPlayer();
  // The four reward buttons come here directly, without the search in ClickOnline, so the
  // condition has to be tested here as well.
  if (!player || !player->SignData.IsCanOnline(index)) return;
  const auto* table = TableManager::GetTable<SignOnlineRewardTbl>();
  if (!table || index >= table->list.size()) return;
  const SignOnlineRewardConfig& row = table->list[index];
  if (row.rewardCount <= 0 || row.rewardType != SignOnlineRewardTbl::RewardType_Money) return;
  engine::Ref<SignView> self(this);
  // The callback runs after this method has returned, so it carries a copy of the row's minutes
  // instead of a reference to the row.
  GetMoneyView::Action back = [self, min = row.min] {
    if (SignView* view = self.Get()) view->CallBack(min);
  };
  // Titled and recorded as an online reward, which it is, not as the day's sign-in.
  ShowView("ui_getmoney",
           {row.rewardCount, EGetMoneyType::OnlineReward, GetMoneyView::Action{}, back, back});
}

// A claimed reward is recorded by its minutes, not by its index in the table.
void SignView::CallBack(int32_t min) {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  player->SignData.OnlineRewardGet.push_back(min);
  SaveCurrentPlayer();
  BindValue();
}

}  // namespace zorvik
