#pragma once

#include "engine/core/component.h"

namespace zorvik::engine {

// Stands for a UI particle system: it knows whether it is emitting and for how long, and the
// desktop front-end draws a simple burst while it plays.
class ParticleEffect : public Component {
 public:
  float Duration = 1;  // seconds of one burst
  bool Loop = false;
  bool PlayOnEnable = true;

  void Play();
  void Stop();
  bool IsPlaying() const { return _playing; }
  float Time() const { return _time; }  // seconds into the current burst

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void Update() override;

 private:
  bool _playing = false;
  float _time = 0;
};

}  // namespace zorvik::engine
