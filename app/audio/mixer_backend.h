#pragma once

#include <SDL2/SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace zorvik::app {

// Sound through SDL_mixer. The clips are synthesized on a worker thread at start-up (the music
// takes a moment), so the frame loop never waits: a clip asked for before it is ready starts
// as soon as it is, music and loops always, a short effect only if it is still fresh.
class MixerBackend : public engine::AudioBackend {
 public:
  // Opens the audio device; none (logged) when there is no usable device.
  static std::unique_ptr<MixerBackend> Open(std::vector<std::string> clipNames);
  ~MixerBackend() override;

  VoiceId Start(const engine::AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;

  // Once per frame: takes the sounds the worker finished and starts the voices waiting for them.
  void Pump();
  // True once every clip named at the start has been synthesized and loaded.
  bool AllLoaded() const;

 private:
  struct Voice {
    std::string clip;
    float volume = 1;
    bool loop = false;
    int channel = -1;  // -1 while waiting for its sound
    uint64_t waitingSince = 0;
  };
  struct Rendered {
    std::string name;
    std::vector<uint8_t> audio;  // in the device's format
  };

  MixerBackend(int frequency, uint16_t format, int channels);
  void Work();
  void Request(const std::string& name);
  bool StartOnChannel(VoiceId id, Voice& voice);
  bool Fresh(const Voice& voice) const;

  int _frequency;
  uint16_t _format;
  int _deviceChannels;
  std::map<VoiceId, Voice> _voices;
  std::vector<VoiceId> _channelVoices;
  std::map<std::string, Mix_Chunk*> _chunks;
  std::map<std::string, std::vector<uint8_t>> _buffers;  // the memory the chunks play from
  std::map<std::string, bool> _requested;
  VoiceId _lastId = 0;
  size_t _expected = 0;

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::string> _toRender;
  std::deque<Rendered> _rendered;
  bool _stopping = false;
  std::thread _worker;
};

}  // namespace zorvik::app
