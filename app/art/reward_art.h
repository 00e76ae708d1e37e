#pragma once

#include <optional>
#include <string_view>

#include "app/art/pixel_canvas.h"

namespace zorvik::app {

// The icons of reward kinds, shared by every view that lists rewards: money, cash, energy,
// experience, ad coins, chips and the phone, and the claimed and locked marks laid over a
// reward.
class RewardArt {
 public:
  static std::optional<PixelCanvas> Paint(std::string_view name, int width, int height);
  static bool Knows(std::string_view name);
};

}  // namespace zorvik::app
