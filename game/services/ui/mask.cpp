/*
 * Switches the mask image's object on and off, starting hidden; without an image it does nothing
 * and counts as not shown.
 */
#include "game/services/ui/mask.h"

namespace zorvik {

void Mask::Awake() {
  SingletonBehaviour::Awake();
  HideMask();
}

void Mask::ShowMask() {
  if (MaskImage) MaskImage->Owner()->SetActive(true);
}

void Mask::HideMask() {
  if (MaskImage) MaskImage->Owner()->SetActive(false);
}

bool Mask::IsShown() const {
  return MaskImage && MaskImage->Owner()->ActiveSelf();
}

}  // namespace zorvik
