#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/event.h"

namespace zorvik::engine {

// One animation playing on a track.
struct TrackEntry {
  int TrackIndex = 0;
  std::string AnimationName;
  float Duration = 0;
  bool Loop = false;
  float TrackTime = 0;  // seconds since it started
  int CompletedLoops = 0;

  bool IsComplete() const { return CompletedLoops > 0; }
};

// The animations playing on a skeleton, one per track. Complete is announced each time an
// animation reaches its end: once for one that does not loop (it then holds its last pose), at
// the end of every round for one that loops.
class AnimationState {
 public:
  Event<const TrackEntry&> Complete;

  void SetData(std::shared_ptr<const SkeletonData> data) { _data = std::move(data); }
  // Starts an animation on a track, replacing what played there; none (logged) for an
  // animation the skeleton does not have.
  TrackEntry* SetAnimation(int trackIndex, std::string_view animationName, bool loop);
  TrackEntry* GetCurrent(int trackIndex);
  void ClearTrack(int trackIndex);
  void ClearTracks();
  bool HasAnimations() const;
  void Update(float deltaSeconds);

 private:
  std::shared_ptr<const SkeletonData> _data;
  std::vector<std::optional<TrackEntry>> _tracks;
};

}  // namespace zorvik::engine
