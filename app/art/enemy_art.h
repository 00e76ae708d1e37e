#pragma once

#include <string_view>

#include "app/art/pixel_canvas.h"

namespace zorvik::app {

// The enemies walking down the battlefield, facing the player: six kinds (walker, runner,
// armoured, shield bearer, swift elite, giant) and three bosses (ogre king, lich knight,
// dragon). Their skeleton stand-ins have a walk ("stand") and a fall ("sw").
class EnemyArt {
 public:
  // Kinds 1-6 are "enemy_N", 101-103 "boss_N".
  static int KindOf(std::string_view roleName);
  static PixelCanvas Portrait(int kind, int width, int height);
  static PixelCanvas Frame(int kind, std::string_view animation, int frame, int frameCount,
                           int width, int height);
};

}  // namespace zorvik::app
