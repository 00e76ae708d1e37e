#pragma once

#include "engine/core/component.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/event.h"
#include "engine/ui/graphic.h"

namespace zorvik::engine {

// Calls its click listeners when tapped while active, enabled and interactable.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  Event<> OnClick;
  bool Interactable = true;
  // The graphic that shows the press; none for a button that shows no press.
  Ref<Graphic> TargetGraphic;

  bool IsPressed() const { return _pressed; }
  // The click as a tap would do it; false when the button does not take clicks now.
  bool Click();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnDisable() override { _pressed = false; }

 private:
  bool _pressed = false;
};

}  // namespace zorvik::engine
