#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zorvik {

struct RouletteConfig;

// One slot of the roulette wheel: the reward's icon and name.
class RouletteItem : public engine::Component {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> RewardName;

  void BindData(const RouletteConfig& config);
};

}  // namespace zorvik
