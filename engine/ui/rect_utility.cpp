/*
 * Maps screen points into a UI object's own units and tests them against its rectangle. A screen
 * point first becomes a world point at the object's depth. It is then taken relative to the
 * object's centre, turned back and divided by the scale.
 */
#include "engine/ui/rect_utility.h"

#include <cmath>
#include <numbers>

namespace zorvik::engine {

float RectUtility::WorldRotation(const GameObject& object) {
  float total = 0;
  for (const GameObject* at = &object; at; at = at->Parent()) total += at->LocalRotation;
  return total;
}

bool RectUtility::WorldToLocalPoint(const GameObject& rect, Vec3 world, Vec2& local) {
  Vec3 scale = rect.LossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  Vec3 offset = world - rect.Position();
  // The negative angle undoes the object's rotation: at 90 degrees and scale 1, a world offset of
  // (0, 10) becomes local (10, 0).
  float radians = -WorldRotation(rect) * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(radians), s = std::sin(radians);
  local = {(offset.x * c - offset.y * s) / scale.x, (offset.x * s + offset.y * c) / scale.y};
  return true;
}

bool RectUtility::RectangleContainsScreenPoint(const GameObject& rect, Vec2 screen) {
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) return false;
  // Local points are measured from the centre, so a width of 100 accepts x from -50 to 50, edges
  // included.
  return std::abs(local.x) <= rect.Size.x / 2 && std::abs(local.y) <= rect.Size.y / 2;
}

bool RectUtility::ScreenPointToWorldPointInRectangle(const GameObject& rect, Vec2 screen,
                                                     Vec3& world) {
  Vec3 scale = rect.LossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  world = {screen.x, screen.y, rect.Position().z};
  return true;
}

bool RectUtility::ScreenPointToLocalPointInRectangle(const GameObject& rect, Vec2 screen,
                                                     Vec2& local) {
  Vec3 world;
  return ScreenPointToWorldPointInRectangle(rect, screen, world) &&
         WorldToLocalPoint(rect, world, local);
}

}  // namespace zorvik::engine
