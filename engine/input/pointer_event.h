#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/vec.h"

namespace zorvik::engine {

// The topmost raycast target found under the pointer, or none.
struct RaycastResult {
  Ref<GameObject> Object;
  Vec3 WorldPosition;  // the pointer's point in the plane of the object

  bool IsValid() const { return static_cast<bool>(Object); }
  std::string Name() const { return Object ? Object->Name() : std::string(); }
  std::string Tag() const { return Object ? Object->Tag() : std::string(); }
};

// What a pointer handler learns about the pointer. Positions are screen pixels with the origin
// at the lower-left corner and y up (the same numbers as world positions of the UI).
struct PointerEventData {
  Vec2 Position;
  Vec2 Delta;          // movement since the previous pointer event
  Vec2 PressPosition;  // where the pointer went down
  RaycastResult CurrentRaycast;
  RaycastResult PressRaycast;
  Ref<GameObject> PointerPress;  // the object that took the press (down or click handler)
  Ref<GameObject> PointerDrag;   // the object that takes the drag events
  bool Dragging = false;
  bool EligibleForClick = false;
  bool Used = false;  // a handler may mark the event as consumed

  void Use() { Used = true; }
};

// Components receive pointer events by deriving from these. An event goes to the first object,
// from the one under the pointer up through its parents, that has an active, enabled handler.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace zorvik::engine
