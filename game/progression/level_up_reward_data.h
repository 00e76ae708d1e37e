#pragma once

#include <cstdint>
#include <vector>

#include "engine/json.h"

namespace zorvik {

// The player levels whose level-up reward has been claimed.
struct LevelUpRewardData {
  std::vector<int32_t> RewardRecords;
  ZORVIK_FIELDS(RewardRecords)
};

}  // namespace zorvik
