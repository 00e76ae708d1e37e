#pragma once

#include <optional>
#include <string_view>

#include "app/art/pixel_canvas.h"

namespace zorvik::app {

// The pictures of the event views: the roulette wheel, its pointer and go button, the
// seven-day tabs, and the win-a-phone prizes, turntable slots, sign days and marquee horn.
class ActivityArt {
 public:
  static std::optional<PixelCanvas> Paint(std::string_view name, int width, int height);
  static bool Knows(std::string_view name);
};

}  // namespace zorvik::app
