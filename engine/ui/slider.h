#pragma once

#include "engine/core/component.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/event.h"

namespace zorvik::engine {

// A horizontal bar showing a value between MinValue and MaxValue (0 to 1 unless set). The fill
// object, when set, is resized to the filled part of the slider's own rectangle, left aligned.
// The game's bars only show progress, so a slider follows the pointer only when interactable.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  Event<float> OnValueChanged;
  bool Interactable = false;
  float MinValue = 0;
  float MaxValue = 1;
  Ref<GameObject> FillRect;

  float Value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 protected:
  void Awake() override { UpdateFill(); }

 private:
  float Clamp(float value) const;
  void UpdateFill();
  void FollowPointer(const PointerEventData& eventData);
  float _value = 0;
};

}  // namespace zorvik::engine
