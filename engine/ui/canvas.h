#pragma once

#include "engine/core/component.h"

namespace zorvik::engine {

// The root of a UI tree, and the canvas convention of the whole engine:
// - World positions of UI objects are screen pixels: origin at the lower-left corner of the
//   screen, x to the right, y up. Pointer positions use the same numbers.
// - A root canvas lays its tree out on a reference canvas of 720 x 1280 units scaled to match
//   the screen height: its object sits at the centre of the screen with the scale
//   ScreenHeight / 1280, and its rectangle is as wide as the screen in those units.
// - Every UI object's rectangle (GameObject::Size, in its own local units) is centred on its
//   position; a child at local (0, 0) sits at the centre of its parent.
// A canvas under another canvas only changes the drawing order of its subtree.
class Canvas : public Component {
 public:
  static constexpr float ReferenceWidth = 720;
  static constexpr float ReferenceHeight = 1280;

  // Canvases with a higher order are drawn over lower ones and take the pointer first.
  int SortingOrder = 0;

  bool IsRootCanvas() const;
  // Applies the current screen size; runs when created and every frame.
  void Fit();

 protected:
  void Awake() override { Fit(); }
  void Update() override { Fit(); }
};

}  // namespace zorvik::engine
