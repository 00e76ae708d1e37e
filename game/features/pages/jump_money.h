#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/rules/records/e_get_money_type.h"

namespace zorvik {

// The amount with a plus sign that jumps up beside the money display. With addMoney set it
// also pays the amount once the jump has played (or when a newer jump cuts it short).
class JumpMoney : public engine::Component {
 public:
  static constexpr const char* JumpState = "fx_ui_ty_9p";

  engine::Ref<engine::Animator> JumpAnimator;
  engine::Ref<engine::Text> AddValue;

  void Init(int64_t add, EGetMoneyType type, bool addMoney);
  bool Playing() const { return _playing; }

 protected:
  void Update() override;

 private:
  void Finish();

  bool _playing = false;
  engine::AnimatorStateInfo _stateInfo;
  int64_t _add = 0;
  EGetMoneyType _type = EGetMoneyType::Board;
  bool _addMoney = false;
};

}  // namespace zorvik
