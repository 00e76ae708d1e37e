#pragma once

#include <optional>
#include <string_view>

#include "app/art/pixel_canvas.h"

namespace zorvik::app {

// The interface pictures: currency and reward icons, red pockets, buttons, head pictures, the
// piggy bank, activity icons, bullets and the pictures of the effects.
class IconArt {
 public:
  // The picture of a known name at that size; none for a name without a painter of its own.
  static std::optional<PixelCanvas> Paint(std::string_view name, int width, int height);
  static bool Knows(std::string_view name);
  // A friendly stand-in for a name without art of its own: a button for "ui_btn_" names, a
  // badge otherwise, its colour chosen by the name.
  static PixelCanvas Generic(std::string_view name, int width, int height);
};

}  // namespace zorvik::app
