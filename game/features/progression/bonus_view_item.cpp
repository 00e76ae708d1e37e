/*
 * Fills one joiner row from a pool record, skipping the parts that are not set; the name is passed
 * through SubNickName and the record's time text is shown unchanged.
 */
#include "game/features/progression/bonus_view_item.h"

#include "game/rules/common/utils.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik {

void BonusViewItem::BindData(const BonusData::BonusPlayerInfo& info) {
  if (NickName) NickName->SetText(Utils::SubNickName(info.NickName));
  if (CreateTime) CreateTime->SetText(info.TimeStr);
  if (Desc) Desc->SetText(LocalizationManager::GetStringOf("bouns_get"));
  AtlasManager* atlas = AtlasManager::Instance();
  if (Head && atlas) Head->SetSprite(atlas->GetSprite(info.Photo));
}

}  // namespace zorvik
