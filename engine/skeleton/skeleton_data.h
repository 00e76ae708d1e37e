#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vec.h"

namespace zorvik::engine {

struct SkeletonAnimation {
  std::string Name;
  float Duration = 0;  // seconds of one play
  bool Loop = false;   // whether the animation is made to repeat (a walk) or to end (a death)
};

// The description of an animated character: its animations and its size. Loaded by resource
// path, e.g. "Spine/enemy/enemy_1/enemy_1_SkeletonData" reads content/<path>.json:
// {"name": "enemy_1_SkeletonData", "width": 160, "height": 200,
//  "animations": [{"name": "stand", "duration": 0.8, "loop": true}, ...]}
class SkeletonData {
 public:
  std::string Name;
  Vec2 Size;
  std::vector<SkeletonAnimation> Animations;

  const SkeletonAnimation* FindAnimation(std::string_view name) const;

  // Malformed text, a missing name or an animation without a name gives none (logged); a
  // negative duration counts as 0.
  static std::shared_ptr<const SkeletonData> Parse(std::string_view json);
  // Read once per path and shared afterwards; none (logged) when missing or unreadable.
  static std::shared_ptr<const SkeletonData> Load(std::string_view resourcePath);
};

}  // namespace zorvik::engine
