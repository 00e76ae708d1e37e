#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/records/e_reward_type.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// The sprites the reward pop-ups show for each kind of reward.
struct RewardSprites {
  std::string _energySp = "ui_icon_tlz";
  std::string _redpacketSp = "ui_icon_reward_money";
  std::string _moneyChipSp = "ui_icon_ysj_4";
  std::string _phoneChipSp = "ui_icon_ysj_3";
  std::string _zuanshiSp = "ui_icon1_zuanshi";
};

// "ui_reward": announces a reward the opener has already paid. Arguments: [ERewardType, int
// amount, optional bool paid by a video]. A reward not paid by a video may be followed by an
// interstitial ad.
class RewardView : public UIBase, protected RewardSprites {
 public:
  static constexpr const char* InteractionAdRoutine = "PlayInteractionAd";

  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Button> SureButton;
  engine::Ref<engine::Text> Des;
  engine::Ref<engine::Text> Num;
  engine::Ref<engine::Image> ItemIcon;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;
  void Close();

  ERewardType Type() const { return _type; }
  int32_t Amount() const { return _num; }
  bool PaidByVideo() const { return _ad; }

 private:
  int32_t _num = 0;
  ERewardType _type = ERewardType::Energy;
  bool _ad = false;
};

}  // namespace zorvik
