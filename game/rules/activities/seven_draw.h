#pragma once

#include <cstdint>

namespace zorvik {

// The withdraw panel of the seven-day goals: the event total against the first withdraw row.
struct SevenDraw {
  int32_t id = 0;
  float Rmb = 0;        // the amount shown
  float actualRmb = 0;  // the amount paid, not shown
  int32_t currentProgress = 0;
  int32_t maxProgress = 0;
  int32_t status = 0;  // 0 not withdrawn, 2 withdrawn
};

}  // namespace zorvik
