/*
 * Holds a clamped value, shows it as the width of a fill object and lets the pointer set it.
 * Pointer events become a fraction of the bar and go through SetValue. The fill is resized before
 * listeners hear of the change.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_utility.h"

namespace zorvik::engine {

float Slider::Clamp(float value) const {
  if (std::isnan(value)) return MinValue;
  // The limits may be given in reverse, while std::clamp needs low <= high.
  float low = std::min(MinValue, MaxValue), high = std::max(MinValue, MaxValue);
  return std::clamp(value, low, high);
}

void Slider::SetValue(float value) {
  float clamped = Clamp(value);
  if (clamped == _value) return;
  SetValueWithoutNotify(clamped);
  OnValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
  _value = Clamp(value);
  UpdateFill();
}

float Slider::NormalizedValue() const {
  if (MaxValue == MinValue) return 0;
  return (_value - MinValue) / (MaxValue - MinValue);
}

void Slider::UpdateFill() {
  if (!FillRect || !Owner()) return;
  float width = Owner()->Size.x;
  float filled = width * NormalizedValue();
  FillRect->Size = {filled, FillRect->Size.y};
  // Rectangles are centred on their position, so the fill is shifted to keep its left edge in
  // place: a width of 200 at 0.25 gives a fill of 50 at x = -75.
  FillRect->LocalPosition.x = (filled - width) / 2;
}

void Slider::FollowPointer(const PointerEventData& eventData) {
  if (!Interactable || !IsActiveAndEnabled() || Owner()->Size.x <= 0) return;
  Vec2 local;
  if (!RectUtility::ScreenPointToLocalPointInRectangle(*Owner(), eventData.Position, local)) return;
  // Local x runs from the centre, so x = 50 on a width of 200 gives 0.75.
  float fraction = std::clamp(local.x / Owner()->Size.x + 0.5f, 0.0f, 1.0f);
  SetValue(MinValue + fraction * (MaxValue - MinValue));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  FollowPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  FollowPointer(eventData);
}

}  // namespace zorvik::engine
