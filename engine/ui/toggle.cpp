/*
 * Flips a switch on a tap, updating its mark before listeners are told.
 */
#include "engine/ui/toggle.h"

namespace zorvik::engine {

void Toggle::SetIsOn(bool on) {
  // Setting the value it already has neither refreshes the mark nor notifies.
  if (_isOn == on) return;
  SetIsOnWithoutNotify(on);
  OnValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowMark();
}

void Toggle::ShowMark() {
  if (Checkmark) Checkmark->SetActive(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !Interactable) return;
  SetIsOn(!_isOn);
  eventData.Use();
}

}  // namespace zorvik::engine
