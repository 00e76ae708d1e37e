#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

struct PigLevelConfig;
struct PlayerData;

// "ui_pig": the piggy bank. Each feeding spends the current level's cost in video coins and adds
// as much experience; a full bar raises the pig a level, up to one below the table's last row.
// No arguments.
class PigView : public UIBase {
 public:
  // The pig's look for each stretch of levels: "ui_icon_pig_1" to "ui_icon_pig_5".
  static constexpr int PigLooks = 5;

  engine::Ref<engine::Button> FeedBtn;
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Text> DescGetMoney;
  engine::Ref<engine::Text> Lv;
  engine::Ref<engine::Text> DescCost;
  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::Image> PigIcon;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;

  void ClickFeedBtn();
  void ClickClose();
  void BindValue();
  // Adds `exp` to the pig, raising its level for every bar filled; GetExp(0) settles a full bar.
  void GetExp(int32_t exp);
  static void GetExp(PlayerData& player, int32_t exp);

  // The table row of the pig's current level; none outside the table.
  static const PigLevelConfig* CurrentRow(const PlayerData& player);
  // How full the bar of the pig's current level is, 0 to 1.
  static float ExpRatio(const PlayerData& player);
  // The pig as it looks at the player's level; none without a table.
  static engine::SpritePtr CurrentSprite(const PlayerData& player);
  // The sprite of the pig at `level` out of `maxLevel`.
  static std::string PigSprite(int32_t level, int32_t maxLevel);

 private:
  void ShowValues();
};

}  // namespace zorvik
