#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/progression/bonus_data.h"
#include "game/services/ui/ui_item_base.h"

namespace zorvik {

// One of today's latest joiners of the dividend pool: head picture, name, time of joining.
class BonusViewItem : public UIItemBase {
 public:
  engine::Ref<engine::Image> Head;
  engine::Ref<engine::Text> NickName;
  engine::Ref<engine::Text> CreateTime;
  engine::Ref<engine::Text> Desc;

  void BindData(const BonusData::BonusPlayerInfo& info);
};

}  // namespace zorvik
