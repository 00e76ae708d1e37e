#pragma once

#include <cstdint>

#include "engine/json.h"

namespace zorvik {

struct WithDrawNewPlayerConfig;

// One entry of the new-player cash-out ladder: filled by rewarded videos, taken once.
struct WithDrawNewPlayerData {
  int32_t id = 0;      // a WithDrawNewPlayerTbl row id
  float Progress = 0;  // 0 to 1
  bool Rewarded = false;

  // The entry's table row; none (and an error logged) when the id is not in the table.
  const WithDrawNewPlayerConfig* Config() const;

  ZORVIK_FIELDS(id, Progress, Rewarded)
};

}  // namespace zorvik
