#pragma once

#include <cstdint>

#include "engine/json.h"

namespace zorvik {

// The online-reward chain: play time since the last claim and the last row claimed.
struct OnlineRewardData {
  float OnlineTime = 0;    // seconds since the last claim or the daily reset
  int32_t RewardedId = 0;  // 0: nothing claimed since the daily reset

  void UpdateTime(float deltaTime) { OnlineTime += deltaTime; }
  // Row `id` has been claimed: the time to the next reward starts now.
  void Reward(int32_t id) {
    OnlineTime = 0;
    RewardedId = id;
  }
  void Reset() {
    OnlineTime = 0;
    RewardedId = 0;
  }

  ZORVIK_FIELDS(OnlineTime, RewardedId)
};

}  // namespace zorvik
