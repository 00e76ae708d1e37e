#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace zorvik {

// An enemy's health bar: the width of LifeBar goes from Min (no health) to Max (full health).
class TopBar : public engine::Component {
 public:
  engine::Ref<engine::GameObject> LifeBar;
  float Max = 0;
  float Min = 0;

  void SetLife(float life);
};

}  // namespace zorvik
