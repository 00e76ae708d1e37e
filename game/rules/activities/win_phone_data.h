#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/json.h"
#include "game/rules/activities/win_phone_draw_count.h"

namespace zorvik {

struct PlayerData;
struct WinPhoneTurntableRewardsConfig;

// The player's state in the win-a-phone event: sign-ins, plays, chips and the reward pool round.
struct WinPhoneData {
  static constexpr int32_t MaxChips = 99;

  std::string LastSignTime;  // "yyyy-MM-dd HH:mm:ss"
  int32_t HasSignCount = 0;
  int32_t PlayCount = 0;
  int32_t PhoneChipCount = 0;  // 0 to 99
  int32_t RMBChipCount = 0;    // 0 to 99
  int32_t CurrentRound = 1;
  std::vector<WinPhoneDrawCount> DrawCountList;  // draws of the current round

  // A fresh record: the first round, and signing possible today.
  void Init();

  // None when LastSignTime is not a "yyyy-MM-dd HH:mm:ss" time.
  std::optional<engine::DateTime> GetLastSignTime() const;
  void SetLastSignTime(engine::DateTime time);

  // Today's sign-in, paying `chip` phone chips.
  void Sign(int32_t chip);
  // One turntable play that won `reward`.
  void DoPlay(const WinPhoneTurntableRewardsConfig& reward, const PlayerData& player);
  void ChangeWinPhoneDrawCount(int32_t id, int32_t count);
  // Starts the next round of the reward pool; false in the last round.
  bool UpdateRewardPool();

  // The last sign-in was before today's midnight (or cannot be read).
  bool CanSignToday() const;
  // Plays available with `curItemLevel` as the highest hero level.
  int32_t GetRemainPlayCount(int32_t curItemLevel) const;
  // While the event is open: a sign-in that pays chips is possible today, or a play is available.
  bool HasRedPoint(int32_t curItemLevel) const;

  ZORVIK_FIELDS(LastSignTime, HasSignCount, PlayCount, PhoneChipCount, RMBChipCount, CurrentRound,
                DrawCountList)
};

}  // namespace zorvik
