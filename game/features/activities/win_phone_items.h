#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zorvik {

// One day of the win-a-phone sign-in schedule: its number, its phone chips and a mark once
// signed.
class WinPhoneDayItem : public engine::Component {
 public:
  engine::Ref<engine::Text> Day;
  engine::Ref<engine::Text> RewardName;
  engine::Ref<engine::GameObject> Signed;
};

// One slot of the win-a-phone turntable: the reward's icon and count, and the light that runs
// round the slots while the turntable plays.
class WinPhoneTurnTableItem : public engine::Component {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> ReardName;
  engine::Ref<engine::GameObject> Occlude;
};

}  // namespace zorvik
