#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace zorvik::engine {

// A player: one clip at a time, with a volume and a loop flag.
class AudioSource : public Component {
 public:
  AudioClipPtr Clip;
  bool Loop = false;

  float Volume() const { return _volume; }
  void SetVolume(float volume);  // applies to the sound already playing too
  // Starts Clip from its beginning, stopping what this player played before; without a clip
  // it plays nothing.
  void Play();
  void Stop();
  bool IsPlaying() const;

 protected:
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  float _volume = 1;
  AudioBackend::VoiceId _voice = 0;
};

}  // namespace zorvik::engine
