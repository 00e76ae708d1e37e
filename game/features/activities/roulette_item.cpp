/*
 * Puts a reward row's icon and name into a wheel slot and sizes the icon to its sprite, which is
 * null when there is no atlas manager.
 */
#include "game/features/activities/roulette_item.h"

#include "game/rules/tables/roulette_tbl.h"
#include "game/services/ui/atlas_manager.h"

namespace zorvik {

void RouletteItem::BindData(const RouletteConfig& config) {
  if (engine::Image* icon = Icon.Get()) {
    AtlasManager* atlas = AtlasManager::Instance();
    icon->SetSprite(atlas ? atlas->GetSprite(config.icon) : nullptr);
    icon->SetNativeSize();
  }
  if (RewardName) RewardName->SetText(config.rewardName);
}

}  // namespace zorvik
