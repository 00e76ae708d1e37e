#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/features/activities/online_reward_item.h"

namespace zorvik {

struct PlayerData;

// Today's four online rewards and the bar of minutes played that leads to them.
class OnlineProcessItem : public engine::Component {
 public:
  static constexpr size_t RewardCount = 4;
  // Where the four rewards sit along the bar, as fill amounts.
  static constexpr std::array<float, RewardCount> Marks = {0.075f, 0.35f, 0.67f, 1.0f};

  engine::Ref<engine::Image> OnlineProcess;
  engine::Ref<engine::Button> OnlineBtn1;
  engine::Ref<engine::Button> OnlineBtn2;
  engine::Ref<engine::Button> OnlineBtn3;
  engine::Ref<engine::Button> OnlineBtn4;
  std::vector<engine::Ref<OnlineRewardItem>> Items;

  void BindValue(const PlayerData& player);
  // The bar's fill for `minutes` whole minutes played, given the rewards' minutes in order.
  static float Fill(int64_t minutes, const std::vector<int32_t>& needs);
};

}  // namespace zorvik
