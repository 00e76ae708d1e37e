#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zorvik {

struct PlayerData;
struct SignConfig;

// One day of the seven-day sign-in: its reward, a check mark once signed, and a marker while it
// is today and still unsigned.
class SignDayItem : public engine::Component {
 public:
  engine::Ref<engine::Text> DayNum;
  engine::Ref<engine::GameObject> SelectBg;
  engine::Ref<engine::Text> DayReward;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> Bg;
  engine::Ref<engine::GameObject> Gou;

  // `day` counts from 1, the cycle's first day.
  void BindValue(const SignConfig& config, const PlayerData& player, int day);
};

}  // namespace zorvik
