/*
 * Fills one handbook entry from a hero's table row, with the player deciding only whether the
 * picture is grey or normal.
 */
#include "game/features/progression/hand_book_item.h"

#include <string>

#include "game/rules/common/utils.h"
#include "game/rules/records/player_data.h"
#include "game/rules/tables/hero_tbl.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik {

void HandBookItem::BindValue(const HeroConfig& config, const PlayerData& player) {
  if (engine::Image* head = Head.Get()) {
    if (AtlasManager* atlas = AtlasManager::Instance()) {
      head->SetSprite(atlas->GetRoleSprite(config.ImageName));
      // Both branches set the look, so binding the entry again cannot leave the previous hero's
      // grey behind.
      if (player.IsUnLockHero(config))
        atlas->SetImageNormal(head);
      else
        atlas->SetImageGray(head);
    }
  }
  if (Name) Name->SetText(config.Name);
  if (Lv) Lv->SetText(std::to_string(config.Level));
  if (Attack)
    Attack->SetText(LocalizationManager::GetStringFormatOf(
        "handbook_attack", {Utils::GetString(static_cast<float>(config.Attack))}));
  // The label called Speed shows the row's Critical value, under the text key for it.
  if (Speed)
    Speed->SetText(LocalizationManager::GetStringFormatOf("handbook_critical", {config.Critical}));
}

}  // namespace zorvik
