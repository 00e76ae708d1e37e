#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "engine/input/pointer_event.h"

namespace zorvik::engine {

// The single pointer of the game (a finger on the phone, the mouse on the desktop). The window
// of the desktop front-end, the headless driver and the tests all feed it through these calls,
// in screen pixels with the origin at the lower-left corner (see Canvas).
//
// A press goes to the topmost active raycast target under the pointer: the drawing order is the
// scenes' object trees depth first (parents below their children, later siblings above earlier
// ones), with canvases of a higher sorting order above all others. Events then travel up the
// parents to the first object with an enabled handler. A press that moves DragThreshold pixels
// or more begins a drag if an object under it takes drags; a release over the object that took
// the press is a click, unless the press became a drag.
class PointerInput {
 public:
  static constexpr float DragThreshold = 10;

  static void Press(Vec2 screen);
  static void Move(Vec2 screen);
  static void Release(Vec2 screen);
  // The pointer was lost (the window lost focus): ends a drag, but never clicks.
  static void Cancel();

  // A press and a release at one point.
  static void Tap(Vec2 screen);
  // A press at `from`, `steps` moves along the straight line and a release at `to`.
  static void Drag(Vec2 from, Vec2 to, int steps = 8);
  // Taps the centre of an object; true when the tap landed on it or on one of its children.
  static bool TapObject(const GameObject& object);

  static bool IsPressed();
  static Vec2 Position();

  // The topmost raycast target under a screen point; invalid when there is none.
  static RaycastResult Raycast(Vec2 screen);
  // Every raycast target under the point, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vec2 screen);

  // The first object from `start` up through its parents that has an enabled handler of type
  // Handler; none when there is none.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* at = start; at; at = at->Parent())
      if (HasHandler<Handler>(*at)) return at;
    return nullptr;
  }

 private:
  template <class Handler>
  static bool HasHandler(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (auto& component : object.Components())
      if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) return true;
    return false;
  }
};

}  // namespace zorvik::engine
