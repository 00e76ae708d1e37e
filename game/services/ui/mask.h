#pragma once

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/rules/common/singleton_behaviour.h"

namespace zorvik {

// A full-screen blocker shown while a rewarded video is pending, so nothing else is pressed.
class Mask : public SingletonBehaviour<Mask> {
 public:
  engine::Ref<engine::Image> MaskImage;

  void ShowMask();
  void HideMask();
  bool IsShown() const;

 protected:
  void Awake() override;
};

}  // namespace zorvik
