#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/features/progression/level_up_reward_item.h"
#include "game/rules/records/player_data.h"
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
  // The list of items. It opens at the first row that can be claimed and keeps its place
  // while a claim's pop-up comes and goes.
  engine::Ref<engine::ScrollRect> Scroll;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;

  void ClickClose();
  void BindValue();
  void RewardFinish() { BindValue(); }

  // The rows that carry a reward, highest level first.
  static std::vector<LevelUpConfig> RewardRows();
  // The row the list opens at: the first one the player can claim; with none, the next level
  // to reach (the lowest row above the player's level); with neither, the first row.
  static size_t RowToShow(const std::vector<LevelUpConfig>& rows, const PlayerData& player);

 private:
  void ShowRow(size_t index);
  bool _openAtFirstClaimable = true;
};

}  // namespace zorvik
