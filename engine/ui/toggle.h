#pragma once

#include "engine/core/component.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/event.h"

namespace zorvik::engine {

// An on/off switch: a tap flips it, and every change of the value is announced.
class Toggle : public Component, public IPointerClickHandler {
 public:
  Event<bool> OnValueChanged;
  bool Interactable = true;
  // Shown while the toggle is on; none when the toggle has no mark of its own.
  Ref<GameObject> Checkmark;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void ShowMark();
  bool _isOn = false;
};

}  // namespace zorvik::engine
