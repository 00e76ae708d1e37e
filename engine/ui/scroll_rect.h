#pragma once

#include "engine/core/component.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/event.h"

namespace zorvik::engine {

// A scroll view: dragging moves Content (a child of the view, or of a viewport child that fills
// it) along the enabled axes, kept inside the viewport. Disabling the component turns
// scrolling off; drags then go to the objects above it.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Ref<GameObject> Content;
  bool Horizontal = false;
  bool Vertical = true;
  Event<Vec2> OnValueChanged;  // the content's new local position

  bool IsDragging() const { return _dragging; }
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);
  // 1 shows the top of the content, 0 its bottom (when it is taller than the viewport).
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  // 0 shows the left edge of the content, 1 its right edge.
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);
  void ScrollToTop() { SetVerticalNormalizedPosition(1); }
  // Scrolls vertically so that the top of `child`, a child of Content, is at the top of the
  // viewport, or as near as the content allows.
  void ScrollChildToTop(const GameObject& child);

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void OnDisable() override { _dragging = false; }

 private:
  struct Range {
    float low = 0;
    float high = 0;
  };
  Vec2 ViewportSize() const;
  Range AxisRange(float contentSize, float viewportSize, bool topFirst) const;
  Vec2 Clamp(Vec2 position) const;
  bool _dragging = false;
};

}  // namespace zorvik::engine
