#pragma once

#include <cstdint>

namespace zorvik {

// Where experience comes from; each kind is worth the setting "LevelUpExp_" + its number.
enum class ELevelUpExpType : int32_t {
  PlayAd = 1,
  Task = 2,
  Merge = 3,
  MaxLevel = 4,
  GetMoney = 5,
  Roulette = 6,
  Sign = 7,
};

}  // namespace zorvik
