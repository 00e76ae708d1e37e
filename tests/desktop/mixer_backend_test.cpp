/*
 * Plays clips by name on the real mixer and follows the voices it hands out. Sounds become ready
 * some time after they are asked for, while the test pumps the mixer, so a voice can exist, and
 * count as playing, before its sound does. Within polls against the wall clock; its limits are
 * generous bounds, not expected durations.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "app/audio/mixer_backend.h"

using zorvik::app::MixerBackend;
using zorvik::engine::AudioClip;

namespace {

// The mixer on SDL's dummy sound device, which plays in real time into nothing.
class MixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Open, because SDL reads the variable when its audio starts; the 1 replaces any
    // value already there.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    mixer = MixerBackend::Open({"click", "login"});
    if (!mixer) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
  }
  void TearDown() override { mixer.reset(); }

  // Pumps the mixer until the condition holds, for at most `seconds`.
  bool Within(double seconds, const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      mixer->Pump();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::unique_ptr<MixerBackend> mixer;
};

TEST_F(MixerBackendTest, AMusicLoopAskedForBeforeItIsReadyStartsWhenItIs) {
  auto voice = mixer->Start(AudioClip{"login", 48}, 0.8f, true);
  ASSERT_NE(voice, 0);
  EXPECT_TRUE(mixer->IsPlaying(voice)) << "waiting for its sound counts as playing";
  ASSERT_TRUE(Within(20, [&] { return mixer->AllLoaded(); }));
  EXPECT_TRUE(mixer->IsPlaying(voice));
  mixer->SetVolume(voice, 0.2f);
  mixer->Stop(voice);
  EXPECT_FALSE(mixer->IsPlaying(voice));
}

TEST_F(MixerBackendTest, AnEffectPlaysOnceAndEnds) {
  ASSERT_TRUE(Within(20, [&] { return mixer->AllLoaded(); }));
  auto first = mixer->Start(AudioClip{"click", 0.15f}, 1, false);
  auto second = mixer->Start(AudioClip{"click", 0.15f}, 1, false);
  ASSERT_NE(first, 0);
  EXPECT_NE(first, second);
  EXPECT_TRUE(mixer->IsPlaying(first));
  EXPECT_TRUE(mixer->IsPlaying(second)) << "two voices of one clip play side by side";
  // Each clip lasts 0.15 seconds and does not loop, so both voices should end long before the
  // limit.
  EXPECT_TRUE(Within(5, [&] { return !mixer->IsPlaying(first) && !mixer->IsPlaying(second); }));
}

TEST_F(MixerBackendTest, AClipOutsideTheListIsMadeOnDemand) {
  auto voice = mixer->Start(AudioClip{"merge", 0.7f}, 1, true);
  // IsPlaying alone would hold at once for a voice still waiting for its sound, so AllLoaded is
  // needed too.
  EXPECT_TRUE(Within(10, [&] {
    // Once started on a channel it keeps playing, as it loops.
    return mixer->IsPlaying(voice) && mixer->AllLoaded();
  }));
  mixer->Stop(voice);
  EXPECT_FALSE(mixer->IsPlaying(voice));
}

}  // namespace
