#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/slider.h"

namespace zorvik {

// Keeps the start page's loading bar out of sight until loading begins, so the page never
// shows an empty strip.
class LoadingBar : public engine::Component {
 public:
  engine::Ref<engine::Slider> Bar;

 protected:
  void LateUpdate() override {
    if (engine::Slider* bar = Bar.Get()) bar->Owner()->SetActive(bar->Value() > 0);
  }
};

}  // namespace zorvik
