#pragma once

#include <cstdint>

namespace zorvik {

// What the reward pop-up announces.
enum class ERewardType : int32_t {
  Energy = 0,
  Money = 1,
  MaxLevel = 2,
  WinPhone_PhoneChip = 3,
  WinPhone_MoneyChip = 4,
};

}  // namespace zorvik
