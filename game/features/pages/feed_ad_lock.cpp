/*
 * Hands the SDK manager one callback that locks the two buttons and one that releases them. Both
 * hold their own copies of the button references, so they can run after this call returns.
 */
#include "game/features/pages/feed_ad_lock.h"

#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
void SetClaimEnabled(const engine::Ref<engine::Button>& claim, bool enabled) {
  engine::Button* button = claim.Get();
  if (!button) return;
  if (AtlasManager* atlas = AtlasManager::Instance())
    atlas->SetButtonEnable(button, enabled);
  else
    button->Interactable = enabled;
}
}  // namespace

void LockForFeedAd(const engine::Ref<engine::Button>& claim,
                   const engine::Ref<engine::Button>& close) {
  auto before = [claim, close] {
    SetClaimEnabled(claim, false);
    SetShown(close, false);
  };
  auto after = [claim, close] {
    SetClaimEnabled(claim, true);
    SetShown(close, true);
  };
  // Without an SDK manager nothing would call after, so the buttons are released at once.
  if (SDKManager* sdk = SDKManager::Instance())
    sdk->PlayFeedAd(before, after);
  else
    after();
}

}  // namespace zorvik
