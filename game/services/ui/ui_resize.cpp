/*
 * Recomputes the height at each Update, so the panel follows its parent's size.
 */
#include "game/services/ui/ui_resize.h"

namespace zorvik {

void UIResize::Awake() {
  _transform = Owner();
  _parent = Owner()->Parent();
}

void UIResize::Update() {
  if (!_transform || !_parent) return;
  _transform->Size.y = _parent->Size.y / 2 + ExtraHeight;
}

}  // namespace zorvik
