#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace zorvik {

// Shows a helper picture exactly while another object is shown (the guide's dragging hand
// while the second demonstration cell is there), without being that object's child, so it
// draws above its neighbours.
class ShownWith : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Target;
  engine::Ref<engine::GameObject> Follower;

 protected:
  void LateUpdate() override {
    engine::GameObject* target = Target.Get();
    engine::GameObject* follower = Follower.Get();
    if (target && follower) follower->SetActive(target->ActiveSelf());
  }
};

}  // namespace zorvik
