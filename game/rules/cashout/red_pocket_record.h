#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"

namespace zorvik {

// One entry of the money record list. Rmb is in money units for money paid to the player and in
// yuan for the three cash-out kinds (WithDraw, WithDrawNewPlayer, DailyBenifit).
struct RedPocketRecord {
  std::string Time;  // local creation time, "yyyy-MM-dd HH:mm:ss"
  float Rmb = 0;
  int32_t RedPocketType = 0;  // an EGetMoneyType number

  RedPocketRecord() = default;
  // Stamps the current local time.
  RedPocketRecord(float mRmb, int32_t mRedPocketType);

  ZORVIK_FIELDS(Time, Rmb, RedPocketType)
};

}  // namespace zorvik
