#pragma once

#include <cstdint>

namespace zorvik {

// Where a money payment comes from; records, tables and the host keep the number.
enum class EGetMoneyType : int32_t {
  LevelUp = 1,
  Task = 2,
  Roulette = 3,
  Sign = 4,
  OnlineReward = 5,
  Board = 6,
  Sell = 7,
  Seven = 8,
  WinPhone = 9,
  WithDraw = 10,
  Enemy = 11,
  Merge = 12,
  WithDrawNewPlayer = 13,
  DailyBenifit = 14,
  FlyRed = 15,
  MapUp = 16,
};

}  // namespace zorvik
