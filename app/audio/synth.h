#pragma once

#include <cstdint>
#include <vector>

namespace zorvik::app {

// A mono track at 44.1 kHz that notes and noises are mixed into. A looping track wraps what
// runs past its end around to its start, so a music loop has no seam.
class Synth {
 public:
  static constexpr int Rate = 44100;

  enum class Wave { Sine, Triangle, Square, Saw, Bell };

  struct Envelope {
    float Attack = 0.005f;
    float Decay = 0.1f;
    float Sustain = 0.6f;  // level held after the decay
    float Release = 0.1f;  // fade after the note's duration
  };

  Synth(float seconds, bool loop = false);

  // A note from `frequency` gliding to `endFrequency` over its duration.
  void Tone(Wave wave, float start, float duration, float frequency, float endFrequency,
            float volume, const Envelope& envelope, float vibrato = 0);
  void Tone(Wave wave, float start, float duration, float frequency, float volume,
            const Envelope& envelope) {
    Tone(wave, start, duration, frequency, frequency, volume, envelope);
  }
  // Noise through a one-pole low-pass whose brightness goes from `brightness` to
  // `endBrightness` (0 dull .. 1 bright).
  void Noise(float start, float duration, float volume, float brightness, float endBrightness,
             const Envelope& envelope);
  // A drum: a sine dropping quickly in pitch.
  void Kick(float start, float volume);

  // Fades the last moments out, so a sound cut at its end does not click.
  void FadeOut(float seconds);
  // Scales the track so its loudest sample is `peak`.
  void Normalize(float peak);
  float Seconds() const { return static_cast<float>(_samples.size()) / Rate; }
  const std::vector<float>& Samples() const { return _samples; }
  std::vector<int16_t> ToPcm16() const;

  // The frequency of a note counted in semitones from A4 (440 Hz).
  static float Note(int semitonesFromA4);

 private:
  void Add(int64_t index, float value);
  static float Level(const Envelope& envelope, float time, float duration);

  std::vector<float> _samples;
  bool _loop;
  uint32_t _noiseState = 0x12345678u;
};

// A RIFF/WAVE file in memory of 16-bit mono samples.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate);

}  // namespace zorvik::app
