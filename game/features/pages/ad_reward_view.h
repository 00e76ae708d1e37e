#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/features/pages/reward_view.h"
#include "game/rules/records/e_reward_type.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

// "ui_adreward": offers a reward that a rewarded video pays. Arguments: [ERewardType, int
// amount]. Energy is the only kind it pays; after the video the reward pop-up announces it.
class AdRewardView : public UIBase, protected RewardSprites {
 public:
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Button> AdSureButton;
  engine::Ref<engine::Text> Des;
  engine::Ref<engine::Text> Num;
  engine::Ref<engine::Image> ItemIcon;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;
  void Claim();

 private:
  void OnVideoWatched(ERewardType type, int32_t amount);

  int32_t _num = 0;
  ERewardType _type = ERewardType::Energy;
};

}  // namespace zorvik
