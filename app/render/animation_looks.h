#pragma once

#include "engine/ui/animator.h"

namespace zorvik::app {

// How a named animator state moves the object it plays on, and everything below it. The game
// names its small animations (a merge, the jumping money, a hero's shot, the guide's hand, the
// shaking online bubble); this gives each its motion on the desktop.
struct AnimationLook {
  enum class Burst { None, Merge };

  float OffsetX = 0;  // canvas units, y up
  float OffsetY = 0;
  float Scale = 1;
  float Rotation = 0;  // degrees, counter-clockwise
  float Alpha = 1;
  Burst Flash = Burst::None;
  float FlashTime = 0;  // 0..1 through the burst

  bool IsIdentity() const {
    return OffsetX == 0 && OffsetY == 0 && Scale == 1 && Rotation == 0 && Alpha == 1 &&
           Flash == Burst::None;
  }
  static AnimationLook Of(const engine::Animator& animator);
};

}  // namespace zorvik::app
