/*
 * Mixes tones and noise into a buffer of float samples and turns the result into 16-bit WAV data.
 * Tone and Noise compute one value per sample, shape it with Level and hand it to Add, the single
 * place that mixes into the track. Sums may exceed 1 while mixing, so FadeOut and Normalize belong
 * after the last note and before ToPcm16, which clips what is still too loud.
 */
#include "app/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace zorvik::app {

namespace {
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

// The phase counts whole cycles, so only its fraction matters: the triangle is 1 at phase 0 and -1
// at 0.5.
float Waveform(Synth::Wave wave, float phase) {
  float p = phase - std::floor(phase);
  switch (wave) {
    case Synth::Wave::Sine:
      return std::sin(TwoPi * p);
    case Synth::Wave::Triangle:
      return 4 * std::fabs(p - 0.5f) - 1;
    // Square and saw with their top harmonics softened, so they do not buzz.
    case Synth::Wave::Square:
      return 0.8f *
             (std::sin(TwoPi * p) + std::sin(3 * TwoPi * p) / 3 + std::sin(5 * TwoPi * p) / 5);
    case Synth::Wave::Saw:
      return 0.6f * (std::sin(TwoPi * p) - std::sin(2 * TwoPi * p) / 2 +
                     std::sin(3 * TwoPi * p) / 3 - std::sin(4 * TwoPi * p) / 4);
    case Synth::Wave::Bell:
      return 0.7f * std::sin(TwoPi * p) + 0.3f * std::sin(TwoPi * p * 2.76f);
  }
  return 0;
}

// Shifting makes the byte order independent of the machine: 44100 in four bytes is 44 AC 00 00 in
// hex.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
}  // namespace

// The minimum length keeps the track from being empty, which Add needs for its modulo.
Synth::Synth(float seconds, bool loop)
    : _samples(static_cast<size_t>(std::max(seconds, 0.01f) * Rate), 0.0f), _loop(loop) {}

float Synth::Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// The double modulo also handles negative positions: in a loop of 100 samples, 105 lands on 5 and
// -5 on 95. Without a loop, samples outside the track are dropped.
void Synth::Add(int64_t index, float value) {
  int64_t size = static_cast<int64_t>(_samples.size());
  if (_loop) index = ((index % size) + size) % size;
  if (index >= 0 && index < size) _samples[static_cast<size_t>(index)] += value;
}

// Rises to 1, decays to the sustain level, then fades from there once the duration is over. With a
// decay of 0.12 and a sustain of 0.25, the level 0.06 s after the attack is 1 - 0.75 * 0.5 =
// 0.625. A zero attack or decay skips its branch, so only the release needs a guard against
// dividing by zero.
float Synth::Level(const Envelope& envelope, float time, float duration) {
  if (time < 0) return 0;
  if (time < envelope.Attack) return time / envelope.Attack;
  float level = envelope.Sustain;
  float sinceAttack = time - envelope.Attack;
  if (sinceAttack < envelope.Decay)
    level = 1 + (envelope.Sustain - 1) * (sinceAttack / envelope.Decay);
  if (time > duration) {
    float release = (time - duration) / std::max(envelope.Release, 1e-3f);
    level *= std::max(0.0f, 1 - release);
  }
  return level;
}

// Both frequencies must be above zero, since the glide works on their ratio: from 600 to 1800 Hz,
// the halfway pitch is about 1039 Hz.
void Synth::Tone(Wave wave, float start, float duration, float frequency, float endFrequency,
                 float volume, const Envelope& envelope, float vibrato) {
  int64_t first = static_cast<int64_t>(start * Rate);
  int64_t count = static_cast<int64_t>((duration + envelope.Release) * Rate);
  int64_t glideSamples = std::max<int64_t>(1, static_cast<int64_t>(duration * Rate));
  // The glide is exponential: the pitch is multiplied by the same step every sample.
  double step = std::pow(static_cast<double>(endFrequency) / frequency, 1.0 / glideSamples);
  double f = frequency;
  double phase = 0;
  for (int64_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / Rate;
    double now = f;
    if (vibrato > 0) now *= 1 + vibrato * std::sin(TwoPi * 5.5f * t);
    // Adding up the phase, instead of multiplying pitch by time, keeps the wave continuous while
    // the pitch moves.
    phase += now / Rate;
    if (phase > 1) phase -= std::floor(phase);
    // The glide stops with the duration, so the release rings at the end frequency.
    if (i < glideSamples) f *= step;
    Add(first + i,
        Waveform(wave, static_cast<float>(phase)) * volume * Level(envelope, t, duration));
  }
}

void Synth::Noise(float start, float duration, float volume, float brightness, float endBrightness,
                  const Envelope& envelope) {
  int64_t first = static_cast<int64_t>(start * Rate);
  int64_t count = static_cast<int64_t>((duration + envelope.Release) * Rate);
  float filtered = 0;
  for (int64_t i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / Rate;
    // Unsigned overflow is the generator's modulo. The state carries on from one call to the next,
    // so adding or moving a Noise call changes the noise of those after it in the same track.
    _noiseState = _noiseState * 1664525u + 1013904223u;
    // The upper 24 bits are scaled to a range from -1 up to just below 1.
    float white = static_cast<float>(_noiseState >> 8) / static_cast<float>(1 << 23) - 1;
    float k = std::clamp(
        brightness + (endBrightness - brightness) * std::min(t / std::max(duration, 1e-3f), 1.0f),
        0.01f, 1.0f);
    // With k at 1 the white noise passes unchanged; a small k follows it slowly and so dulls it.
    filtered += k * (white - filtered);
    Add(first + i, filtered * volume * Level(envelope, t, duration));
  }
}

void Synth::Kick(float start, float volume) {
  Tone(Wave::Sine, start, 0.12f, 150, 45, volume, {0.002f, 0.08f, 0.3f, 0.08f});
}

// Counts back from the end, so the very last sample becomes exactly zero. A fade longer than the
// track covers all of it.
void Synth::FadeOut(float seconds) {
  size_t count = std::min(_samples.size(), static_cast<size_t>(seconds * Rate));
  for (size_t i = 0; i < count; ++i)
    _samples[_samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
}

void Synth::Normalize(float peak) {
  float loudest = 0;
  for (float s : _samples) loudest = std::max(loudest, std::fabs(s));
  // A silent track has no peak to scale and would otherwise divide by zero.
  if (loudest < 1e-6f) return;
  float gain = peak / loudest;
  for (float& s : _samples) s *= gain;
}

std::vector<int16_t> Synth::ToPcm16() const {
  std::vector<int16_t> pcm(_samples.size());
  // Clamping first keeps the rounded value within 16 bits; both extremes map to 32767 in size.
  for (size_t i = 0; i < _samples.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(_samples[i], -1.0f, 1.0f) * 32767));
  return pcm;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate) {
  std::vector<uint8_t> out;
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.reserve(44 + dataBytes);
  for (char c : std::string_view("RIFF")) out.push_back(static_cast<uint8_t>(c));
  // This size leaves out the first 8 of the 44 header bytes: 10 samples are 20 data bytes, so 56
  // is written.
  PutLittleEndian(out, 36 + dataBytes, 4);
  for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, 1, 2);  // mono
  PutLittleEndian(out, static_cast<uint32_t>(rate), 4);
  PutLittleEndian(out, static_cast<uint32_t>(rate * 2), 4);
  PutLittleEndian(out, 2, 2);
  PutLittleEndian(out, 16, 2);
  for (char c : std::string_view("data")) out.push_back(static_cast<uint8_t>(c));
  PutLittleEndian(out, dataBytes, 4);
  for (int16_t s : samples) PutLittleEndian(out, static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace zorvik::app
