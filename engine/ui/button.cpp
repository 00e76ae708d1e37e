/*
 * Sends pointer clicks through Click, so taps and direct calls meet the same conditions.
 */
#include "engine/ui/button.h"

namespace zorvik::engine {

bool Button::Click() {
  if (!IsActiveAndEnabled() || !Interactable) return false;
  OnClick.Invoke();
  return true;
}

void Button::OnPointerDown(PointerEventData&) {
  _pressed = Interactable;
}

void Button::OnPointerUp(PointerEventData&) {
  _pressed = false;
}

void Button::OnPointerClick(PointerEventData& eventData) {
  // A refused click leaves the event unused.
  if (Click()) eventData.Use();
}

}  // namespace zorvik::engine
