#pragma once

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/tables/level_up_tbl.h"
#include "game/services/ui/ui_item_base.h"

namespace zorvik {

// What a row of the level-up table grants once its level is reached.
enum class ELevelUpRewardType { Money = 1, WithDraw = 2 };

// One reward row of the level-up rewards: the level it needs, the money and experience it
// grants, and a button to claim it, grey while the level is not reached or once claimed.
class LevelUpRewardItem : public UIItemBase {
 public:
  engine::Ref<engine::Image> RewardIcon;  // what the row grants: coins or cash
  engine::Ref<engine::Text> Desc;
  engine::Ref<engine::Text> RewardCount;
  engine::Ref<engine::Text> RewardExpCount;
  engine::Ref<engine::Button> RewardBtn;
  engine::Ref<engine::Image> RewardBtnIcon;
  engine::Ref<engine::GameObject> Finished;

  // `rewardFinish` refreshes the view after a claim.
  void Init(const LevelUpConfig& config, std::function<void()> rewardFinish);
  void BindValue();
  // A money row pays through "ui_getmoney" and is recorded once the pop-up has paid. A
  // withdrawal row is recorded at once, grants its experience and leads to the withdrawal view.
  void OnClickGetAward();

  const LevelUpConfig& Config() const { return _config; }

 private:
  // Records the row as claimed and grants its experience; nothing when it is recorded already.
  static void RecordClaim(const LevelUpConfig& config);

  LevelUpConfig _config;
  std::function<void()> _rewardFinish;
  bool _wired = false;
};

}  // namespace zorvik
