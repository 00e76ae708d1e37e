#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/activities/win_phone_draw_count.h"

namespace zorvik {

// The player's state in the win-a-phone event: sign-ins, plays, chips and the reward pool round.
struct WinPhoneData {
  std::string LastSignTime;  // "yyyy-MM-dd HH:mm:ss"
  int32_t HasSignCount = 0;
  int32_t PlayCount = 0;
  int32_t PhoneChipCount = 0;  // 0 to 99
  int32_t RMBChipCount = 0;    // 0 to 99
  int32_t CurrentRound = 1;
  std::vector<WinPhoneDrawCount> DrawCountList;  // draws of the current round

  // A fresh record: the first round, and signing possible today.
  void Init();

  ZORVIK_FIELDS(LastSignTime, HasSignCount, PlayCount, PhoneChipCount, RMBChipCount, CurrentRound,
                DrawCountList)
};

}  // namespace zorvik
