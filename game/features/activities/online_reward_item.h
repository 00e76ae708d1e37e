#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zorvik {

// One of today's online rewards on the sign-in view: the minutes it needs, its amount and a
// check mark once claimed.
class OnlineRewardItem : public engine::Component {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Time;
  engine::Ref<engine::Text> Num;
  engine::Ref<engine::GameObject> Gou;
};

}  // namespace zorvik
