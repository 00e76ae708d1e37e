/*
 * Runs a burst clock that Update advances until Duration, then wraps or stops.
 */
#include "engine/ui/particle_effect.h"

#include <cmath>

#include "engine/core/engine.h"

namespace zorvik::engine {

void ParticleEffect::Play() {
  _playing = true;
  _time = 0;
}

void ParticleEffect::Stop() {
  _playing = false;
  _time = 0;
}

void ParticleEffect::OnEnable() {
  if (PlayOnEnable) Play();
}

void ParticleEffect::Update() {
  if (!_playing) return;
  _time += static_cast<float>(Engine::Current().DeltaTime());
  if (_time < Duration) return;
  // The overshoot is kept: 2.5 seconds with a Duration of 2 resumes at 0.5. A zero Duration stops
  // instead, as fmod would give NaN.
  if (Loop && Duration > 0) {
    _time = std::fmod(_time, Duration);
  } else {
    Stop();
  }
}

}  // namespace zorvik::engine
