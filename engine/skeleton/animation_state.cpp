/*
 * Keeps one optional entry per track, advances its time on Update and tells listeners about each
 * finished round. SetAnimation grows the track list as needed and replaces the entry, so its time
 * and round count restart at zero.
 */
#include "engine/skeleton/animation_state.h"

#include <cmath>

#include "engine/log.h"

namespace zorvik::engine {

TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view animationName,
                                         bool loop) {
  if (trackIndex < 0) return nullptr;
  const SkeletonAnimation* animation = _data ? _data->FindAnimation(animationName) : nullptr;
  if (!animation) {
    Log::Error("Animation not found: " + std::string(animationName) + " in skeleton " +
               (_data ? _data->Name : std::string("(none)")));
    return nullptr;
  }
  if (static_cast<int>(_tracks.size()) <= trackIndex) _tracks.resize(trackIndex + 1);
  _tracks[trackIndex] = TrackEntry{trackIndex, animation->Name, animation->Duration, loop, 0, 0};
  // Points into the track vector: growing or clearing the tracks makes it invalid.
  return &*_tracks[trackIndex];
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) {
  if (trackIndex < 0 || trackIndex >= static_cast<int>(_tracks.size())) return nullptr;
  auto& track = _tracks[trackIndex];
  return track ? &*track : nullptr;
}

void AnimationState::ClearTrack(int trackIndex) {
  if (trackIndex >= 0 && trackIndex < static_cast<int>(_tracks.size())) _tracks[trackIndex].reset();
}

void AnimationState::ClearTracks() {
  _tracks.clear();
}

bool AnimationState::HasAnimations() const {
  for (auto& track : _tracks)
    if (track) return true;
  return false;
}

void AnimationState::Update(float deltaSeconds) {
  // Written as a negation so that NaN is turned away along with negative steps.
  if (!(deltaSeconds >= 0)) return;
  // Listeners may start or clear animations, so each track is checked again after each notice.
  for (size_t i = 0; i < _tracks.size(); ++i) {
    if (!_tracks[i]) continue;
    TrackEntry& entry = *_tracks[i];
    if (!entry.Loop && entry.IsComplete()) continue;
    entry.TrackTime += deltaSeconds;
    int finished =
        entry.Duration > 0 ? static_cast<int>(std::floor(entry.TrackTime / entry.Duration)) : 1;
    if (!entry.Loop) finished = std::min(finished, 1);
    while (i < _tracks.size() && _tracks[i] && finished > _tracks[i]->CompletedLoops) {
      // Listeners get a copy, since they may clear or regrow the vector that holds the entry.
      TrackEntry notice = *_tracks[i];
      ++_tracks[i]->CompletedLoops;
      notice.CompletedLoops = _tracks[i]->CompletedLoops;
      Complete.Invoke(notice);
      // Stops when a listener replaced the entry. The time is compared too, because restarting the
      // same animation keeps the name but sets the time back to 0.
      if (i >= _tracks.size() || !_tracks[i] || _tracks[i]->AnimationName != notice.AnimationName ||
          _tracks[i]->TrackTime != notice.TrackTime)
        break;
    }
  }
}

}  // namespace zorvik::engine
