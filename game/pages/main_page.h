#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "engine/ui/text.h"
#include "game/data/e_get_money_type.h"
#include "game/shell/singleton_behaviour.h"

namespace zorvik {

// The screen layer above the battlefield and the merge grid. For now it carries only what the
// battle and the pop-ups use: the red pocket that flies to the money display, the money jump,
// the arrival effect and the stage text.
class MainPage : public SingletonBehaviour<MainPage> {
 public:
  engine::Ref<engine::Text> Stage;
  engine::Ref<engine::GameObject> FlyRed2;  // replayed when money arrives

  // The red pocket arrives at once for now, so a kill pays in the same frame.
  void GenerateFlyRed(engine::Vec3 start, std::function<void()> onFinished);
  void ShowJumpMoney(int64_t add, EGetMoneyType type, bool addMoney);
  void SetStageText();
  void ShowFlyRed();
};

}  // namespace zorvik
