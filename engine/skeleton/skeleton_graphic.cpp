/*
 * Connects loaded skeleton data to an animation state, which Update advances by the engine's frame
 * time multiplied by TimeScale.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include "engine/core/engine.h"

namespace zorvik::engine {

bool SkeletonGraphic::LoadSkeleton(std::string_view resourcePath) {
  auto data = SkeletonData::Load(resourcePath);
  if (!data) return false;
  SkeletonDataAsset = std::move(data);
  Initialize();
  return true;
}

void SkeletonGraphic::Initialize() {
  _skeleton = Skeleton();
  // The data must be set before SetAnimation below, which looks the name up in it.
  _state.SetData(SkeletonDataAsset);
  _state.ClearTracks();
  // Only a size of zero is filled in; one already set stays.
  if (SkeletonDataAsset && Owner() && Owner()->Size == Vec2{})
    Owner()->Size = SkeletonDataAsset->Size;
  if (!StartingAnimation.empty() && SkeletonDataAsset &&
      SkeletonDataAsset->FindAnimation(StartingAnimation))
    _state.SetAnimation(0, StartingAnimation, StartingLoop);
}

void SkeletonGraphic::Update() {
  _state.Update(static_cast<float>(Engine::Current().DeltaTime()) * TimeScale);
  if (_state.HasAnimations()) _skeleton.ApplyAnimation();
}

}  // namespace zorvik::engine
