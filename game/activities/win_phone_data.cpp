/*
 * Starts the event record afresh, dating the last sign-in one day back so that today still counts
 * as unsigned.
 */
#include "game/activities/win_phone_data.h"

#include "engine/clock.h"

namespace zorvik {

void WinPhoneData::Init() {
  LastSignTime = engine::Clock::Now().AddDays(-1).ToString("yyyy-MM-dd HH:mm:ss");
  HasSignCount = 0;
  PlayCount = 0;
  PhoneChipCount = 0;
  RMBChipCount = 0;
  CurrentRound = 1;
  DrawCountList.clear();
}

}  // namespace zorvik
