/*
 * Hands out the installed backend or one shared silent one, which imitates playback by comparing
 * real time with each voice's end.
 */
#include "engine/audio/audio_backend.h"

#include "engine/core/engine.h"

namespace zorvik::engine {

namespace {
AudioBackend* g_installed = nullptr;

SilentAudioBackend& Silent() {
  static SilentAudioBackend backend;
  return backend;
}
}  // namespace

double SilentAudioBackend::Now() {
  // Without an engine, time stands at 0, so a clip of positive length does not run out.
  return Engine::HasCurrent() ? Engine::Current().RealTime() : 0.0;
}

AudioBackend::VoiceId SilentAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
  // A finished one-shot stays in the map until this sweep, which keeps the map from growing with
  // every sound.
  std::erase_if(_voices, [this](const auto& entry) { return !IsPlaying(entry.first); });
  // The first id is 1, leaving 0 to mean no voice.
  VoiceId id = ++_lastId;
  _voices[id] = {Now() + clip.Length, loop, volume};
  return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  _voices.erase(voice);
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = _voices.find(voice); it != _voices.end()) it->second.volume = volume;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return false;
  return it->second.loop || Now() < it->second.endsAt;
}

void Audio::Install(AudioBackend* backend) {
  g_installed = backend;
}

AudioBackend& Audio::Backend() {
  return g_installed ? *g_installed : Silent();
}

}  // namespace zorvik::engine
