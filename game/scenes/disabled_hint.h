#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace zorvik {

// A caption under a button that ignores taps for a while (an advert is on its way): it says
// why for as long as the button is greyed.
class DisabledHint : public engine::Component {
 public:
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::GameObject> Hint;

 protected:
  void LateUpdate() override {
    engine::Button* button = Button.Get();
    engine::GameObject* hint = Hint.Get();
    if (button && hint) hint->SetActive(!button->Interactable);
  }
};

}  // namespace zorvik
