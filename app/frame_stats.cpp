/*
 * Adds up frame times as they come and formats the totals as one line.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace zorvik::app {

void FrameStats::Add(double frameSeconds) {
  ++_frames;
  _seconds += frameSeconds;
  // The bound is about 33.3 ms, so a 34 ms frame counts as late and a 33 ms one does not.
  if (frameSeconds > 2.0 / 60) ++_late;
  _slowest = std::max(_slowest, frameSeconds);
}

std::string FrameStats::Summary() const {
  char text[160];
  std::snprintf(text, sizeof text,
                "%d frames in %.1f s: %.1f per second, %d late, the slowest %.0f ms", _frames,
                _seconds, PerSecond(), _late, _slowest * 1000);
  return text;
}

}  // namespace zorvik::app
