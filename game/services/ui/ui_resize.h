#pragma once

#include "engine/core/component.h"

namespace zorvik {

// Keeps a panel at half its parent's height plus ExtraHeight, whatever the screen's shape.
class UIResize : public engine::Component {
 public:
  float ExtraHeight = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::GameObject> _transform;
  engine::Ref<engine::GameObject> _parent;
};

}  // namespace zorvik
