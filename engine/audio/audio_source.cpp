/*
 * Holds at most one backend voice, 0 meaning none; Play drops the old voice even when it then
 * starts nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

namespace zorvik::engine {

void AudioSource::SetVolume(float volume) {
  // NaN is caught first because clamp would let it through.
  _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (_voice) Audio::Backend().SetVolume(_voice, _volume);
}

void AudioSource::Play() {
  Stop();
  if (!Clip || !IsActiveAndEnabled()) return;
  _voice = Audio::Backend().Start(*Clip, _volume, Loop);
}

void AudioSource::Stop() {
  if (_voice) Audio::Backend().Stop(_voice);
  _voice = 0;
}

bool AudioSource::IsPlaying() const {
  return _voice && Audio::Backend().IsPlaying(_voice);
}

}  // namespace zorvik::engine
