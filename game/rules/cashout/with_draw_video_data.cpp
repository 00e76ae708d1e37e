/*
 * Adds video progress to a cash-out row, capped at 0.99 when none is left.
 */
#include "game/rules/cashout/with_draw_video_data.h"

#include <algorithm>

namespace zorvik {

void WithDrawVideoData::AddProgress(float ratio) {
  if (Finished) return;
  Progress += ratio;
  if (LeaveCount < 1) Progress = std::clamp(Progress, 0.0f, 0.99f);
}

}  // namespace zorvik
