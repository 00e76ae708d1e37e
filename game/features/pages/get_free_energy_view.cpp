/*
 * Offers a configured amount of energy for a video. OnEnter reads the amount anew at each opening
 * and locks the buttons for the feed ad; Claim plays the video and pays in its callback.
 */
#include "game/features/pages/get_free_energy_view.h"

#include <string>

#include "game/features/grid/current_player.h"
#include "game/features/pages/feed_ad_lock.h"
#include "game/rules/tables/config.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void GetFreeEnergyView::Init() {
  engine::Ref<GetFreeEnergyView> self(this);
  if (SureBtn)
    SureBtn->OnClick.AddListener([self] {
      if (GetFreeEnergyView* view = self.Get()) view->Claim();
    });
  if (CloseBtn) CloseBtn->OnClick.AddListener([] { CloseView(); });
}

void GetFreeEnergyView::OnEnter(const UIArgs& obj) {
  (void)obj;
  if (Des) Des->SetText(LocalizationManager::GetStringOf("getfree_energy"));
  energyCount = Config::Get<int32_t>("FreeEnergyCount");
  if (Count) Count->SetText(std::to_string(energyCount));
  LockForFeedAd(SureBtn, CloseBtn);
}

void GetFreeEnergyView::Claim() {
  SDKManager* sdk = SDKManager::Instance();
  if (!sdk) return;
  // Copied so that the callback needs no view and pays the amount held at the tap.
  int32_t energy = energyCount;
  sdk->PlayVideoAd(AdType::FreeEnergy, [energy] {
    if (PlayerData* player = CurrentPlayer()) {
      player->TaskData.AddTaskCount(ETaskType::EnergyByAd, 1);
      player->AddEnergy(energy);
      // One save covers both the task progress and the energy. The pop-up closes even when there
      // is no player.
      SaveCurrentPlayer();
    }
    CloseView();
  });
}

}  // namespace zorvik
