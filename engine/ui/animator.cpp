/*
 * Keeps one clock, in seconds, for the current state. Play sets it, Update advances it, and the
 * state info divides it by the length to get normalised time.
 */
#include "engine/ui/animator.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/log.h"

namespace zorvik::engine {

void Animator::AddState(std::string name, float lengthSeconds, bool loop) {
  // Adding a name again replaces its length and loop flag.
  _states[std::move(name)] = {std::max(lengthSeconds, 0.0f), loop};
}

bool Animator::HasState(std::string_view name) const {
  return _states.contains(name);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  auto it = _states.find(state);
  if (it == _states.end()) {
    Log::Error("Animator on " + (Owner() ? Owner()->Path() : std::string("?")) + " has no state " +
               std::string(state));
    return;
  }
  _current = it->first;
  // Starting a 2-second state at 0.5 sets the clock to 1 second.
  _time = std::max(normalizedTime, 0.0f) * it->second.length;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo info;
  auto it = _states.find(_current);
  if (it == _states.end()) return info;
  info.Name = _current;
  info.Length = it->second.length;
  info.Loop = it->second.loop;
  // A state of zero length reports 1, which avoids dividing by zero.
  info.NormalizedTime = info.Length > 0 ? _time / info.Length : 1;
  return info;
}

bool Animator::IsPlaying() const {
  auto info = GetCurrentAnimatorStateInfo();
  return !info.Name.empty() && (info.Loop || info.NormalizedTime < 1);
}

void Animator::OnEnable() {
  if (!DefaultState.empty()) Play(DefaultState);
}

void Animator::Update() {
  auto it = _states.find(_current);
  if (it == _states.end()) return;
  _time += static_cast<float>(Engine::Current().DeltaTime()) * Speed;
  // A looping clock is not wrapped, so 5 seconds into a 2-second loop reads as 2.5 plays.
  if (!it->second.loop) _time = std::min(_time, it->second.length);
}

}  // namespace zorvik::engine
