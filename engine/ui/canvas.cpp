/*
 * Refits a root canvas's object to the engine's screen size, leaving nested canvases alone.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"

namespace zorvik::engine {

bool Canvas::IsRootCanvas() const {
  GameObject* parent = Owner() ? Owner()->Parent() : nullptr;
  // The search starts at the parent so that a canvas does not find itself.
  return !parent || !parent->GetComponentInParent<Canvas>();
}

void Canvas::Fit() {
  if (!Owner() || !IsRootCanvas() || !Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  float width = static_cast<float>(engine.ScreenWidth > 0 ? engine.ScreenWidth : ReferenceWidth);
  float height =
      static_cast<float>(engine.ScreenHeight > 0 ? engine.ScreenHeight : ReferenceHeight);
  // A 1080 x 1920 screen gives scale 1.5 and a 720 x 1280 rectangle.
  float scale = height / ReferenceHeight;
  Owner()->LocalScale = {scale, scale, 1};
  Owner()->LocalRotation = 0;
  Owner()->SetPosition({width / 2, height / 2, 0});
  Owner()->Size = {width / scale, ReferenceHeight};
}

}  // namespace zorvik::engine
