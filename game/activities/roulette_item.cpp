/*
 * Fills one wheel slot from its table row; without an atlas manager the icon's sprite is set to
 * null.
 */
#include "game/activities/roulette_item.h"

#include "game/shell/atlas_manager.h"
#include "game/tables/roulette_tbl.h"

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
