/*
 * Keeps the player's sign-ins, plays, chips and reward-pool round for the phone event. Sign and
 * DoPlay pay chips through AddChips, which caps the totals; DoPlay also counts the draw under its
 * reward's index, and UpdateRewardPool clears those counts when a new round begins. Sign and
 * DoPlay do not check whether they are allowed, so callers need to ask CanSignToday or
 * GetRemainPlayCount first.
 */
#include "game/rules/activities/win_phone_data.h"

#include <algorithm>

#include "engine/clock.h"
#include "game/rules/common/time_utils.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/win_phone_misc_tbl.h"
#include "game/rules/tables/win_phone_turntable_rewards_tbl.h"

namespace zorvik {

namespace {

constexpr std::string_view MomentFormat = "yyyy-MM-dd HH:mm:ss";

int32_t AddChips(int32_t chips, int32_t more) {
  // The sum is made in 64 bits so that it cannot overflow before the cap is applied. Chips above
  // the cap are lost: 95 plus 10 gives 99.
  return static_cast<int32_t>(std::min<int64_t>(int64_t{chips} + more, WinPhoneData::MaxChips));
}

}  // namespace

void WinPhoneData::Init() {
  // Yesterday's time stands for "not signed yet", so CanSignToday allows a sign-in at once while
  // HasSignCount is still 0.
  SetLastSignTime(engine::Clock::Now().AddDays(-1));
  HasSignCount = 0;
  PlayCount = 0;
  PhoneChipCount = 0;
  RMBChipCount = 0;
  CurrentRound = 1;
  DrawCountList.clear();
}

std::optional<engine::DateTime> WinPhoneData::GetLastSignTime() const {
  return engine::DateTime::ParseExact(LastSignTime, MomentFormat);
}

void WinPhoneData::SetLastSignTime(engine::DateTime time) {
  LastSignTime = time.ToString(MomentFormat);
}

void WinPhoneData::Sign(int32_t chip) {
  SetLastSignTime(engine::Clock::Now());
  ++HasSignCount;
  PhoneChipCount = AddChips(PhoneChipCount, chip);
}

void WinPhoneData::DoPlay(const WinPhoneTurntableRewardsConfig& reward, const PlayerData& player) {
  (void)player;
  ++PlayCount;
  if (reward.rewardType == WinPhoneMiscTbl::HUAWEI_CHIP)
    PhoneChipCount = AddChips(PhoneChipCount, reward.count);
  else if (reward.rewardType == WinPhoneMiscTbl::RMB_CHIP)
    RMBChipCount = AddChips(RMBChipCount, reward.count);
  ChangeWinPhoneDrawCount(reward.rewardIndex, 1);
}

void WinPhoneData::ChangeWinPhoneDrawCount(int32_t id, int32_t count) {
  for (auto& entry : DrawCountList) {
    if (entry.Id != id) continue;
    entry.Count += count;
    return;
  }
  DrawCountList.push_back({id, count});
}

bool WinPhoneData::UpdateRewardPool() {
  const auto* rewards = TableManager::GetTable<WinPhoneTurntableRewardsTbl>();
  // In the last round, or without the table, the round and its draw counts stay as they are.
  if (!rewards || CurrentRound >= rewards->MaxRound()) return false;
  ++CurrentRound;
  DrawCountList.clear();
  return true;
}

int32_t WinPhoneData::GetRemainPlayCount(int32_t curItemLevel) const {
  const auto* misc = TableManager::GetTable<WinPhoneMiscTbl>();
  const WinPhoneMiscConfig* settings = misc ? misc->Settings() : nullptr;
  if (!settings) return 0;
  // Each level from addTurnCountStartLevel on gives one play. With a start level of 10, level 12
  // gives 3 plays, and 2 already made leave 1; a negative result becomes 0.
  int64_t remain = int64_t{curItemLevel} + 1 - settings->addTurnCountStartLevel - PlayCount;
  return static_cast<int32_t>(std::clamp<int64_t>(remain, 0, INT32_MAX));
}

bool WinPhoneData::CanSignToday() const {
  auto last = GetLastSignTime();
  // An unreadable sign-in time cannot prove today is signed.
  return !last || TimeUtils::IsDailyFirst(last->Ticks);
}

bool WinPhoneData::HasRedPoint(int32_t curItemLevel) const {
  // Outside the event every flow is refused, and a sign-in past the chip schedule pays nothing.
  const auto* misc = TableManager::GetTable<WinPhoneMiscTbl>();
  if (!misc || !misc->IsOpen()) return false;
  // HasSignCount is also the index of the next chip entry: with 7 entries, counts 0 to 6 still pay
  // and 7 does not.
  bool signPays =
      HasSignCount >= 0 && HasSignCount < static_cast<int64_t>(misc->GetSignPhoneChipList().size());
  return (CanSignToday() && signPays) || GetRemainPlayCount(curItemLevel) > 0;
}

}  // namespace zorvik
