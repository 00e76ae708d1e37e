#pragma once

#include <optional>
#include <string_view>

#include "app/art/pixel_canvas.h"

namespace zorvik::app {

// The ground the battle is fought on, behind everything of the main scene: a meadow the
// enemies cross from the top, a palisade where they must be stopped, and the planked camp the
// heroes stand on below it. Also the start page's sky and the game's title.
class BackdropArt {
 public:
  // Where the palisade stands, as a share of the height from the top (the battle's end line).
  static constexpr float DefenceLine = 0.555f;

  static PixelCanvas Battlefield(int width, int height);
  // The edge of the forest drawn over the top of the battlefield, so that the top bar reads
  // clearly and the enemies step out from under the trees; as many trees as its width holds.
  static PixelCanvas ForestEdge(int width, int height);
  static PixelCanvas StartSky(int width, int height);
  static PixelCanvas Title(int width, int height);
  // The backdrop of a scene by its name; none for a scene without one.
  static std::optional<PixelCanvas> OfScene(std::string_view scene, int width, int height);
};

}  // namespace zorvik::app
