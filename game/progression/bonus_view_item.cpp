/*
 * Fills one list entry from a bonus player's record. Each widget is optional, so an unbound one is
 * skipped, and the picture is also skipped while there is no atlas manager.
 */
#include "game/progression/bonus_view_item.h"

#include "game/shell/atlas_manager.h"
#include "game/shell/localization_manager.h"
#include "game/shell/utils.h"

namespace zorvik {

void BonusViewItem::BindData(const BonusData::BonusPlayerInfo& info) {
  if (NickName) NickName->SetText(Utils::SubNickName(info.NickName));
  if (CreateTime) CreateTime->SetText(info.TimeStr);
  if (Desc) Desc->SetText(LocalizationManager::GetStringOf("bouns_get"));
  AtlasManager* atlas = AtlasManager::Instance();
  if (Head && atlas) Head->SetSprite(atlas->GetSprite(info.Photo));
}

}  // namespace zorvik
