#pragma once

#include <memory>
#include <string>

#include "engine/core/vec.h"

namespace zorvik::engine {

// A named picture with its native size in canvas units.
struct Sprite {
  std::string Name;
  std::string Atlas;  // the atlas it belongs to; empty for a picture made at run time
  Vec2 Size;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace zorvik::engine
