#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/graphic.h"

namespace zorvik::engine {

// The pose of a skeleton: the setup pose until an animation is applied to it.
class Skeleton {
 public:
  void SetToSetupPose() { _inSetupPose = true; }
  bool InSetupPose() const { return _inSetupPose; }
  void ApplyAnimation() { _inSetupPose = false; }

 private:
  bool _inSetupPose = true;
};

// A skeletal animation drawn on a canvas. It does not catch the pointer unless asked to.
class SkeletonGraphic : public Graphic {
 public:
  SkeletonGraphic() { RaycastTarget = false; }

  std::shared_ptr<const SkeletonData> SkeletonDataAsset;
  // Started whenever the skeleton is (re)initialised, when the skeleton has it.
  std::string StartingAnimation;
  bool StartingLoop = false;
  float TimeScale = 1;

  // Loads skeleton data by resource path and re-initialises; false (logged) when it cannot be
  // loaded, leaving the current skeleton as it was.
  bool LoadSkeleton(std::string_view resourcePath);
  // Fresh pose and empty tracks for the current data, then the starting animation. The
  // completion listeners stay.
  void Initialize();
  std::string SkeletonName() const { return SkeletonDataAsset ? SkeletonDataAsset->Name : ""; }

  Skeleton& GetSkeleton() { return _skeleton; }
  AnimationState& GetAnimationState() { return _state; }

 protected:
  void Update() override;

 private:
  Skeleton _skeleton;
  AnimationState _state;
};

}  // namespace zorvik::engine
