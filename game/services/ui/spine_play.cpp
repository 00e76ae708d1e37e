/*
 * Restarts skeletal animations from a clean state: the pose is reset and old tracks are cleared
 * before the new animation goes on track 0. Without a skeleton, playing does nothing.
 */
#include "game/services/ui/spine_play.h"

namespace zorvik {

engine::SkeletonGraphic* SpinePlay::Spine() {
  // A lookup that found nothing is repeated on the next call.
  if (!_spine) _spine = Owner()->GetComponent<engine::SkeletonGraphic>();
  return _spine.Get();
}

void SpinePlay::Play(const std::string& animationName, bool loop) {
  auto* spine = Spine();
  if (!spine) return;
  spine->GetSkeleton().SetToSetupPose();
  spine->GetAnimationState().ClearTracks();
  spine->GetAnimationState().SetAnimation(0, animationName, loop);
}

void SpinePlay::Play() {
  auto* spine = Spine();
  if (!spine) return;
  if (spine->StartingAnimation.empty()) {
    // A skeleton without a starting animation rests in its setup pose.
    spine->GetSkeleton().SetToSetupPose();
    spine->GetAnimationState().ClearTracks();
    return;
  }
  Play(spine->StartingAnimation, spine->StartingLoop);
}

}  // namespace zorvik
