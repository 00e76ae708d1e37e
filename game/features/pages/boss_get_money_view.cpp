/*
 * Pays the first entry of BossRedPocketList after a video. OnEnter starts a feed ad and hides the
 * close button, and OnAfterShow starts the delayed routine that reveals it.
 */
#include "game/features/pages/boss_get_money_view.h"

#include "game/features/grid/current_player.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/records/e_reward_type.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void BossGetMoneyView::Init() {
  engine::Ref<BossGetMoneyView> self(this);
  if (GetMoneyButton)
    GetMoneyButton->OnClick.AddListener([self] {
      if (BossGetMoneyView* view = self.Get()) view->Claim();
    });
  if (CloseButton) CloseButton->OnClick.AddListener([] { CloseView(); });
}

void BossGetMoneyView::OnEnter(const UIArgs& obj) {
  if (SDKManager* sdk = SDKManager::Instance()) sdk->PlayFeedAd(nullptr, nullptr);
  SetShown(CloseButton, false);
  UIBase::OnEnter(obj);
}

void BossGetMoneyView::OnAfterShow() {
  if (InAudit()) return;
  // Stops a countdown left from an earlier showing, which could otherwise reveal the button too
  // soon.
  StopRoutine(EscapeRoutine);
  StartRoutine(ShowClose(), EscapeRoutine);
}

engine::Routine BossGetMoneyView::ShowClose() {
  co_await engine::WaitForSeconds(EscapeSeconds);
  SetShown(CloseButton, true);
}

void BossGetMoneyView::Claim() {
  PlayerData* player = CurrentPlayer();
  SDKManager* sdk = SDKManager::Instance();
  if (!player || !sdk || player->BossRedPocketList.empty()) return;
  int32_t amount = player->BossRedPocketList.front();
  // The callback holds only the amount, so it does not depend on this view, and it fetches the
  // player anew. With pockets 30 and 50, it credits 30 and leaves 50 for the next claim.
  sdk->PlayVideoAd(AdType::Boss, [amount] {
    CloseView();
    PlayerData* payee = CurrentPlayer();
    if (!payee) return;
    payee->AddMoney(amount, EGetMoneyType::MapUp);
    ShowView("ui_reward", {ERewardType::Money, amount});
    if (!payee->BossRedPocketList.empty())
      payee->BossRedPocketList.erase(payee->BossRedPocketList.begin());
    // Saved after the removal, so the credit and the shortened list are stored together.
    SaveCurrentPlayer();
  });
}

}  // namespace zorvik
