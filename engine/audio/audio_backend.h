#pragma once

#include <cstdint>
#include <map>

#include "engine/audio/audio_clip.h"

namespace zorvik::engine {

// Where sound goes. The desktop front-end installs its mixer; headless runs use the silent
// backend. A voice is one clip playing on behalf of one player.
class AudioBackend {
 public:
  using VoiceId = int64_t;

  virtual ~AudioBackend() = default;
  // Starts a clip; returns the new voice, or 0 when it could not start.
  virtual VoiceId Start(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
};

// Plays nothing, but a voice counts as playing for its clip's length of real time (or until
// stopped, when it loops), so players are busy and free exactly as they are with sound.
class SilentAudioBackend : public AudioBackend {
 public:
  VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

 private:
  struct Voice {
    double endsAt = 0;
    bool loop = false;
    float volume = 1;
  };
  static double Now();
  std::map<VoiceId, Voice> _voices;
  VoiceId _lastId = 0;
};

class Audio {
 public:
  static void Install(AudioBackend* backend);  // not owned; null goes back to the silent backend
  static AudioBackend& Backend();
};

}  // namespace zorvik::engine
