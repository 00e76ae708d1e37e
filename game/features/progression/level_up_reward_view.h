#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/features/progression/level_up_reward_item.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// "ui_levelupreward": the rewards of the player levels, highest level first, each claimed once
// through "ui_getmoney", with the player's level and experience bar. No arguments.
class LevelUpRewardView : public UIBase {
 public:
  engine::Ref<engine::Text> Level1;
  engine::Ref<engine::Text> Level2;
  engine::Ref<engine::Slider> Exp;
  std::vector<engine::Ref<LevelUpRewardItem>> Items;
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::ScrollRect> Scroll;  // the list of items, shown from its top

  void Init() override;
  void OnEnter(const UIArgs& obj) override;

  void ClickClose();
  void BindValue();
  void RewardFinish() { BindValue(); }

  // The rows that carry a reward, highest level first.
  static std::vector<LevelUpConfig> RewardRows();
};

}  // namespace zorvik
