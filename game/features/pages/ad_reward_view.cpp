/*
 * Shows an energy offer and pays it after a video. OnEnter stores the type and amount from the
 * arguments and locks the buttons for the feed ad; Claim starts the video, and its callback passes
 * to OnVideoWatched, which pays, saves and changes pop-ups.
 */
#include "game/features/pages/ad_reward_view.h"

#include <string>

#include "game/features/grid/current_player.h"
#include "game/features/pages/feed_ad_lock.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void AdRewardView::Init() {
  engine::Ref<AdRewardView> self(this);
  if (AdSureButton)
    AdSureButton->OnClick.AddListener([self] {
      if (AdRewardView* view = self.Get()) view->Claim();
    });
  if (CloseBtn) CloseBtn->OnClick.AddListener([] { CloseView(); });
}

void AdRewardView::OnEnter(const UIArgs& obj) {
  _type = ArgOr<ERewardType>(obj, 0, ERewardType::Energy);
  _num = ArgOr<int32_t>(obj, 1, 0);
  bool energy = _type == ERewardType::Energy;
  if (energy && Num) Num->SetText(std::to_string(_num));
  // An offer: the energy comes after the video, so the text says how to get it; "ui_reward"
  // congratulates once it is paid.
  if (Des) Des->SetText(energy ? LocalizationManager::GetStringOf("getfree_energy") : "");
  if (engine::Image* icon = ItemIcon.Get()) {
    AtlasManager* atlas = AtlasManager::Instance();
    icon->SetSprite(energy && atlas ? atlas->GetSprite(_energySp) : nullptr);
    // Comes after SetSprite so that the size is taken from the new picture.
    icon->SetNativeSize();
  }
  LockForFeedAd(AdSureButton, CloseBtn);
}

void AdRewardView::Claim() {
  SDKManager* sdk = SDKManager::Instance();
  if (!sdk) return;
  engine::Ref<AdRewardView> self(this);
  // Type and amount are copied at the tap, so the payout matches the offer accepted even if
  // OnEnter changes the fields before the video ends.
  ERewardType type = _type;
  int32_t amount = _num;
  sdk->PlayVideoAd(AdType::ADReward, [self, type, amount] {
    if (AdRewardView* view = self.Get()) view->OnVideoWatched(type, amount);
  });
}

void AdRewardView::OnVideoWatched(ERewardType type, int32_t amount) {
  if (type == ERewardType::Energy) {
    if (PlayerData* player = CurrentPlayer()) player->AddEnergy(amount);
    SaveCurrentPlayer();
  }
  // CloseView names no view, so it runs before the reward pop-up opens.
  CloseView();
  ShowView("ui_reward", {type, amount, true});
}

}  // namespace zorvik
