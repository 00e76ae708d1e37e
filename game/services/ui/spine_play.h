#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace zorvik {

// Starts skeletal animations on its object's skeleton from the setup pose.
class SpinePlay : public engine::Component {
 public:
  // The skeleton on the same object, looked up on first use; none when there is none.
  engine::SkeletonGraphic* Spine();
  void Play(const std::string& animationName, bool loop);
  // The skeleton's own starting animation and loop flag.
  void Play();

 protected:
  void Start() override { Play(); }

 private:
  engine::Ref<engine::SkeletonGraphic> _spine;
};

}  // namespace zorvik
