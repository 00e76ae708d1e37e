#pragma once

#include "app/render/painter.h"

namespace zorvik::app {

// The colours the front-end adds where the scene leaves the look open: the backdrop around
// the portrait canvas, buttons without a colour of their own, and the parts of bare sliders
// and toggles.
struct Theme {
  static constexpr Rgba8 Backdrop{27, 31, 58, 255};
  static constexpr Rgba8 Button{255, 163, 58, 255};
  static constexpr Rgba8 TextOutline{38, 24, 48, 200};
  static constexpr Rgba8 Track{20, 24, 44, 140};
  static constexpr Rgba8 Fill{96, 214, 110, 255};
  static constexpr Rgba8 ToggleOff{150, 156, 170, 255};
  static constexpr Rgba8 Knob{255, 255, 255, 255};
  static constexpr Rgba8 Spark{255, 236, 150, 255};
  static constexpr Rgba8 Trail{190, 240, 255, 200};
};

}  // namespace zorvik::app
