#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/vec.h"
#include "game/rules/common/linked.h"
#include "game/rules/records/e_get_money_type.h"

namespace zorvik {

// What the battle and the grid show on the main page: a red pocket flying to the money
// counter, the jump of the counter, the stage caption. The main page answers.
class MainPageEffects : public Linked<MainPageEffects> {
 public:
  virtual void SetStageText() = 0;
  virtual void GenerateFlyRed(engine::Vec3 start, std::function<void()> onFinished) = 0;
  virtual void ShowJumpMoney(int64_t add, EGetMoneyType type, bool addMoney) = 0;

 protected:
  ~MainPageEffects() = default;
};

}  // namespace zorvik
