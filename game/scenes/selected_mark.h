#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/features/cashout/with_draw_toggle.h"

namespace zorvik {

// The frame around the amount the player has chosen on the cash-out ladder.
class SelectedMark : public engine::Component {
 public:
  engine::Ref<WithDrawToggle> Toggle;
  engine::Ref<engine::GameObject> Mark;

 protected:
  void LateUpdate() override {
    WithDrawToggle* toggle = Toggle.Get();
    engine::GameObject* mark = Mark.Get();
    if (toggle && mark) mark->SetActive(toggle->IsOn());
  }
};

}  // namespace zorvik
