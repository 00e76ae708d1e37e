#pragma once

#include <cstdint>

#include "engine/json.h"

namespace zorvik {

// The online-reward chain: play time since the last claim and the last row claimed.
struct OnlineRewardData {
  float OnlineTime = 0;    // seconds since the last claim or the daily reset
  int32_t RewardedId = 0;  // 0: nothing claimed since the daily reset
  ZORVIK_FIELDS(OnlineTime, RewardedId)
};

}  // namespace zorvik
