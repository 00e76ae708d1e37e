#pragma once

#include <string>
#include <string_view>

#include "app/art/pixel_canvas.h"

namespace zorvik::app {

// Every picture of the game, drawn by our own painters from the sprite's name: the atlas
// sprites, the frames of the skeleton stand-ins and the pictures of the effects. The same name
// and size always give the same pixels.
class ArtLibrary {
 public:
  enum class Effect { Spark, Ring, Glow, Coin };

  // An atlas sprite at its native size; a generic badge or button for a name without art.
  static PixelCanvas Sprite(std::string_view name, int width, int height);
  // True when the name has a painter of its own (not the generic stand-in).
  static bool HasOwnArt(std::string_view name);

  // The role a skeleton belongs to: "hero_07_SkeletonData" is "hero_07".
  static std::string RoleOfSkeleton(std::string_view skeletonName);
  static int FrameCount(std::string_view animation);
  static PixelCanvas SkeletonFrame(std::string_view skeletonName, std::string_view animation,
                                   int frame, int width, int height);

  static PixelCanvas EffectPicture(Effect effect, int size);
};

}  // namespace zorvik::app
