#pragma once

#include <string_view>

#include "app/art/pen.h"
#include "app/art/pixel_canvas.h"

namespace zorvik::app {

// The 72 heroes: twelve series (grassland, forest, mountain, thunder, ice, flame, shadow, holy
// light, stars, dragon, divine, eternal), each with six roles (archer, guard, mage, knight,
// hunter, commander). A series has its own colours, emblem and medallion metal, a role its own
// headgear and weapon, so level L is series (L-1)/6 and role (L-1)%6 at a glance.
class HeroArt {
 public:
  static constexpr int MaxLevel = 72;

  struct Pose {
    float Bob = 0;          // units the figure is lifted
    float WeaponAngle = 0;  // degrees the weapon is turned from its rest
    float Flash = 0;        // 0..1, the glow of a shot
  };

  static int SeriesOf(int level) { return (Clamp(level) - 1) / 6; }
  static int RoleOf(int level) { return (Clamp(level) - 1) % 6; }
  static int Clamp(int level) { return level < 1 ? 1 : level > MaxLevel ? MaxLevel : level; }

  // The figure in a 100-unit box, its feet near the bottom.
  static void PaintFigure(Pen& pen, int level, const Pose& pose);
  // The role sprite: the figure on its series' medallion with the level on a badge.
  static PixelCanvas Portrait(int level, int width, int height);
  // A frame of the hero's skeleton stand-in: "stand" breathes, "attack" swings the weapon.
  static PixelCanvas Frame(int level, std::string_view animation, int frame, int frameCount,
                           int width, int height);
};

}  // namespace zorvik::app
