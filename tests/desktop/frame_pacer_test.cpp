/*
 * Checks the frame pacer against a simulated clock: RunFrames adds each frame's work and the sleep
 * the pacer asks for to now, so no real time passes. The pacer is told whether vertical sync is
 * on, and falls back to a timer when frames come too fast.
 */
#include <gtest/gtest.h>

#include "app/frame_pacer.h"

using zorvik::app::FramePacer;

namespace {

constexpr double Period = 1.0 / 60;

// Runs frames of `work` seconds each, sleeping as told; returns the last sleep.
double RunFrames(FramePacer& pacer, int frames, double work, double& now) {
  double wait = 0;
  for (int i = 0; i < frames; ++i) {
    now += work;
    wait = pacer.Pace(now, work, Period);
    now += wait;
  }
  return wait;
}

TEST(FramePacerTest, AVerticalSyncThatWaitsPacesTheLoopAlone) {
  FramePacer pacer(true);
  double now = 0;
  EXPECT_EQ(RunFrames(pacer, 200, Period, now), 0);
  EXPECT_FALSE(pacer.UsesTimer());
}

TEST(FramePacerTest, AVerticalSyncThatDoesNotWaitIsReplacedByATimer) {
  FramePacer pacer(true);
  double now = 0;
  RunFrames(pacer, 60, 0.002, now);
  EXPECT_TRUE(pacer.UsesTimer());
  double start = now;
  RunFrames(pacer, 120, 0.002, now);
  // Each frame should sleep about 14.7 ms after its 2 ms of work, 16.7 in all.
  EXPECT_NEAR((now - start) / 120, Period, 1e-4)
      << "frames at 60 a second, not slower by their work";
}

TEST(FramePacerTest, ASlowFrameIsNotMadeUpForWithARush) {
  FramePacer pacer(false);
  double now = 0;
  RunFrames(pacer, 10, 0.004, now);
  now += 0.2;  // a long frame
  double wait = pacer.Pace(now, 0.2, Period);
  EXPECT_GT(wait, Period * 0.9) << "the next frame keeps its full period";
}

}  // namespace
