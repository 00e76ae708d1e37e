#pragma once

#include <cstdint>
#include <vector>

#include "engine/json.h"

namespace zorvik {

// The player levels whose level-up reward has been claimed.
struct LevelUpRewardData {
  std::vector<int32_t> RewardRecords;

  // Some reward row up to `playerLevel` is still unclaimed.
  bool HasRedPoint(int32_t playerLevel) const;

  ZORVIK_FIELDS(RewardRecords)
};

}  // namespace zorvik
