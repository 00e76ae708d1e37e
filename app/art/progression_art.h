#pragma once

#include <optional>
#include <string_view>

#include "app/art/pixel_canvas.h"

namespace zorvik::app {

// The pictures of the progression views: the level badge, the light behind the pig, the
// dividend building, head and handbook frames, the hero level badge and the on/off switch.
class ProgressionArt {
 public:
  static std::optional<PixelCanvas> Paint(std::string_view name, int width, int height);
  static bool Knows(std::string_view name);
};

}  // namespace zorvik::app
