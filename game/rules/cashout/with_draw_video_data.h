#pragma once

#include <cstdint>

#include "engine/json.h"

namespace zorvik {

// Progress of one video-driven daily-benefit cash-out row.
struct WithDrawVideoData {
  int32_t Id = 0;          // a WithDrawVideoTbl row id
  float Progress = 0;      // 1 or more allows a cash-out
  bool Finished = false;   // no cash-outs left
  int32_t LeaveCount = 0;  // cash-outs left

  // One daily-benefit video. With no cash-out left the bar stops short of full.
  void AddProgress(float ratio);

  ZORVIK_FIELDS(Id, Progress, Finished, LeaveCount)
};

}  // namespace zorvik
