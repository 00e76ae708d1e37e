/*
 * Renders clips by name through SoundLibrary and judges them by measurement rather than against
 * stored recordings: RMS for loudness, the highest sample for clipping, the last and first samples
 * for the loop seam. The clip list comes from the engine's own library, so a clip added there is
 * covered without a change here. SDL only parses the WAV bytes that EncodeWav builds; no audio
 * device is opened.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/audio/sound_library.h"
#include "engine/audio/audio_clip.h"

using zorvik::app::SoundLibrary;
using zorvik::app::Synth;

namespace {

// Squares are summed in double, which keeps precision over a long clip. An empty clip gives 0 and
// so fails the loudness checks.
double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

TEST(SoundLibraryTest, EveryClipOfTheGameHasASoundOfItsListedLength) {
  auto clips = zorvik::engine::AudioClips::LoadLibrary();
  ASSERT_FALSE(clips.empty());
  for (const auto& clip : clips) {
    EXPECT_TRUE(SoundLibrary::HasOwnSound(clip->Name)) << clip->Name;
    Synth sound = SoundLibrary::Render(clip->Name);
    EXPECT_NEAR(sound.Seconds(), clip->Length, 0.01) << clip->Name;
    EXPECT_GT(Rms(sound.Samples()), 0.02) << clip->Name << " is silent";
    float peak = 0;
    for (float s : sound.Samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 1.0f) << clip->Name << " clips";
  }
}

TEST(SoundLibraryTest, MusicLoopsWithoutASeamAndEffectsEndInSilence) {
  for (const char* music : {"login", "main"}) {
    EXPECT_TRUE(SoundLibrary::IsMusic(music));
    Synth sound = SoundLibrary::Render(music);
    const auto& samples = sound.Samples();
    // The notes still sounding at the end carry on at the start, so the first samples are not
    // the silence of a fresh start.
    EXPECT_GT(std::fabs(samples.front()) + std::fabs(samples[1]), 1e-3) << music;
    EXPECT_LT(std::fabs(samples.back() - samples.front()), 0.2) << music;
  }
  Synth clickSound = SoundLibrary::Render("click");
  const auto& click = clickSound.Samples();
  EXPECT_FALSE(SoundLibrary::IsMusic("click"));
  EXPECT_LT(std::fabs(click.back()), 1e-3);
}

TEST(SoundLibraryTest, AnUnknownClipGetsASoftBlip) {
  EXPECT_FALSE(SoundLibrary::HasOwnSound("no_such_clip"));
  Synth blip = SoundLibrary::Render("no_such_clip");
  EXPECT_GT(Rms(blip.Samples()), 0.02);
  EXPECT_LT(blip.Seconds(), 0.5);
}

TEST(SoundLibraryTest, AWaveFileReadsBackAsTheSameSamples) {
  std::vector<int16_t> samples = SoundLibrary::Render("money").ToPcm16();
  std::vector<uint8_t> wav = zorvik::app::EncodeWav(samples, Synth::Rate);
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close the stream itself, also when loading fails. The stream reads straight
  // from `wav`, which has to stay alive during the call.
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &spec,
                           &buffer, &length),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(spec.freq, Synth::Rate);
  EXPECT_EQ(spec.channels, 1);
  // The length is in bytes, two per 16-bit sample, so 100 samples give 200. It is asserted before
  // the memcmp, which would otherwise read past the shorter buffer.
  ASSERT_EQ(length, samples.size() * 2);
  EXPECT_EQ(std::memcmp(buffer, samples.data(), length), 0);
  SDL_FreeWAV(buffer);
}

}  // namespace
