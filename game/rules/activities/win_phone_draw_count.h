#pragma once

#include <cstdint>

#include "engine/json.h"

namespace zorvik {

// How often one turntable reward has been drawn in the current round.
struct WinPhoneDrawCount {
  int32_t Id = 0;  // the reward's rewardIndex
  int32_t Count = 0;
  ZORVIK_FIELDS(Id, Count)
};

}  // namespace zorvik
