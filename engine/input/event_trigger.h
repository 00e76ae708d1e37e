#pragma once

#include "engine/core/component.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/event.h"

namespace zorvik::engine {

// Passes every pointer event that reaches its object to listeners, for objects whose pointer
// handling is wired in the scene. It takes all of them, so none travels on to its parents.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
 public:
  Event<PointerEventData&> PointerDown;
  Event<PointerEventData&> PointerUp;
  Event<PointerEventData&> PointerClick;
  Event<PointerEventData&> BeginDrag;
  Event<PointerEventData&> Drag;
  Event<PointerEventData&> EndDrag;
  Event<PointerEventData&> Drop;

  void OnPointerDown(PointerEventData& eventData) override { PointerDown.Invoke(eventData); }
  void OnPointerUp(PointerEventData& eventData) override { PointerUp.Invoke(eventData); }
  void OnPointerClick(PointerEventData& eventData) override { PointerClick.Invoke(eventData); }
  void OnBeginDrag(PointerEventData& eventData) override { BeginDrag.Invoke(eventData); }
  void OnDrag(PointerEventData& eventData) override { Drag.Invoke(eventData); }
  void OnEndDrag(PointerEventData& eventData) override { EndDrag.Invoke(eventData); }
  void OnDrop(PointerEventData& eventData) override { Drop.Invoke(eventData); }
};

}  // namespace zorvik::engine
