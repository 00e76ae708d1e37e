#pragma once

#include <optional>
#include <string_view>

#include "app/art/pixel_canvas.h"

namespace zorvik::app {

// The pictures of the screens' own parts: grid cells, the coin and the red points of the top
// bar, the energy flask, the guide's speech bubble, the battle's banners, the day cards and
// markers of the views and the glow behind buttons that want attention.
class SceneArt {
 public:
  static std::optional<PixelCanvas> Paint(std::string_view name, int width, int height);
  static bool Knows(std::string_view name);
};

}  // namespace zorvik::app
