#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace zorvik::engine {

struct AnimatorStateInfo {
  std::string Name;
  float Length = 0;          // seconds of one play
  float NormalizedTime = 0;  // plays so far: 0.5 is half-way, 1 the end of the first play
  bool Loop = false;

  bool IsName(std::string_view name) const { return Name == name; }
};

// Plays named states of known length (effects and small UI animations). A state that does
// not loop ends at normalised time 1 and holds its last pose.
class Animator : public Component {
 public:
  float Speed = 1;
  // Played whenever the animator is enabled, as the object is shown.
  std::string DefaultState;

  void AddState(std::string name, float lengthSeconds, bool loop = false);
  bool HasState(std::string_view name) const;
  // Starts a state from the given normalised time; an unknown state is logged and ignored.
  void Play(std::string_view state, float normalizedTime = 0);
  const std::string& CurrentState() const { return _current; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // A state is playing until a non-looping one reaches its end.
  bool IsPlaying() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct State {
    float length = 0;
    bool loop = false;
  };
  std::map<std::string, State, std::less<>> _states;
  std::string _current;
  float _time = 0;
};

}  // namespace zorvik::engine
