#pragma once

#include "engine/core/object.h"
#include "engine/core/vec.h"

namespace zorvik::engine {

// Geometry of UI rectangles against screen points (see Canvas for the convention).
class RectUtility {
 public:
  // The object's rotation around the axis out of the screen, its own and its parents'.
  static float WorldRotation(const GameObject& object);
  // A world point in the object's own units, relative to its centre; false when the object's
  // world scale is zero on an axis (the rectangle has collapsed to a line or a point).
  static bool WorldToLocalPoint(const GameObject& rect, Vec3 world, Vec2& local);
  static bool RectangleContainsScreenPoint(const GameObject& rect, Vec2 screen);
  // The screen point projected onto the plane of the rectangle: the world point under the
  // pointer at the rectangle's depth. False for a collapsed rectangle.
  static bool ScreenPointToWorldPointInRectangle(const GameObject& rect, Vec2 screen, Vec3& world);
  static bool ScreenPointToLocalPointInRectangle(const GameObject& rect, Vec2 screen, Vec2& local);
  static Vec2 WorldToScreenPoint(Vec3 world) { return world.XY(); }
  // Where to put the pointer to touch the middle of an object.
  static Vec2 ScreenCenterOf(const GameObject& rect) { return rect.Position().XY(); }
};

}  // namespace zorvik::engine
