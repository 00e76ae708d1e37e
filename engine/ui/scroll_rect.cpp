/*
 * Moves the content object inside its viewport in answer to drags and to normalized or child-based
 * requests. Each of these works out a target centre position and passes it to SetContentPosition,
 * which clamps it, writes it and notifies listeners. Limits are computed afresh from the current
 * sizes on each call, so a resize moves nothing until the next request.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

namespace zorvik::engine {

Vec2 ScrollRect::ViewportSize() const {
  GameObject* viewport = Content && Content->Parent() ? Content->Parent() : Owner();
  return viewport ? viewport->Size : Vec2{};
}

// Positions of the content's centre that keep the viewport covered. Content smaller than the
// viewport stays at the top (vertical) or the left (horizontal).
ScrollRect::Range ScrollRect::AxisRange(float contentSize, float viewportSize,
                                        bool topFirst) const {
  // Both rectangles are centred, so content 2000 high in a viewport of 1000 may move from -500
  // (top shown) to 500 (bottom shown).
  float slack = (contentSize - viewportSize) / 2;
  if (slack >= 0) return {-slack, slack};
  return topFirst ? Range{-slack, -slack} : Range{slack, slack};
}

Vec2 ScrollRect::Clamp(Vec2 position) const {
  if (!Content) return position;
  Vec2 viewport = ViewportSize();
  Range x = AxisRange(Content->Size.x, viewport.x, false);
  Range y = AxisRange(Content->Size.y, viewport.y, true);
  return {std::clamp(position.x, x.low, x.high), std::clamp(position.y, y.low, y.high)};
}

Vec2 ScrollRect::ContentPosition() const {
  return Content ? Content->LocalPosition.XY() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 position) {
  if (!Content) return;
  Vec2 clamped = Clamp(position);
  // An unchanged position, such as a drag against the limit, raises no event; this also ends
  // recursion when a listener sets the same position again.
  if (clamped == ContentPosition()) return;
  Content->LocalPosition.x = clamped.x;
  Content->LocalPosition.y = clamped.y;
  OnValueChanged.Invoke(clamped);
}

float ScrollRect::VerticalNormalizedPosition() const {
  if (!Content) return 1;
  Range y = AxisRange(Content->Size.y, ViewportSize().y, true);
  if (y.high == y.low) return 1;
  return (y.high - Content->LocalPosition.y) / (y.high - y.low);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  if (!Content) return;
  Range y = AxisRange(Content->Size.y, ViewportSize().y, true);
  // std::clamp would let NaN through, so it is replaced by the top position.
  float t = std::isnan(position) ? 1.0f : std::clamp(position, 0.0f, 1.0f);
  SetContentPosition({Content->LocalPosition.x, y.high - t * (y.high - y.low)});
}

void ScrollRect::ScrollChildToTop(const GameObject& child) {
  if (!Content) return;
  float childTop = child.LocalPosition.y + child.Size.y / 2;
  // With a viewport of 1000 and a child top at 350, the content goes to 150, since 150 + 350 is
  // the viewport's top edge, 500.
  SetContentPosition({Content->LocalPosition.x, ViewportSize().y / 2 - childTop});
}

float ScrollRect::HorizontalNormalizedPosition() const {
  if (!Content) return 0;
  Range x = AxisRange(Content->Size.x, ViewportSize().x, false);
  if (x.high == x.low) return 0;
  return (x.high - Content->LocalPosition.x) / (x.high - x.low);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
  if (!Content) return;
  Range x = AxisRange(Content->Size.x, ViewportSize().x, false);
  float t = std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, 1.0f);
  SetContentPosition({x.high - t * (x.high - x.low), Content->LocalPosition.y});
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  // A drag begun while disabled stays ignored even if the component is enabled midway.
  _dragging = IsActiveAndEnabled();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!_dragging || !Content || !IsActiveAndEnabled()) return;
  Vec3 scale = Content->Parent() ? Content->Parent()->LossyScale() : Vec3::One();
  if (scale.x == 0 || scale.y == 0) return;
  Vec2 position = ContentPosition();
  // Pixels become parent units: at scale 0.5, 10 pixels move the content 20 units.
  if (Horizontal) position.x += eventData.Delta.x / scale.x;
  if (Vertical) position.y += eventData.Delta.y / scale.y;
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  _dragging = false;
}

}  // namespace zorvik::engine
