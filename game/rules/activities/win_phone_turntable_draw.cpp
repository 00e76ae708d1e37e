#include <algorithm>
#include <climits>
#include <map>

#include "game/rules/activities/win_phone_data.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/win_phone_misc_tbl.h"
#include "game/rules/tables/win_phone_turntable_rewards_tbl.h"

// The turntable's draw reads the player's win-a-phone record beside its table, so it is defined
// here with the record rather than with the table's text.
namespace zorvik {

namespace {

const WinPhoneDrawCount* DrawCountOf(const WinPhoneData& data, int rewardIndex) {
  for (const auto& entry : data.DrawCountList)
    if (entry.Id == rewardIndex) return &entry;
  return nullptr;
}

}  // namespace

bool WinPhoneTurntableRewardsTbl::ChipIsFull(const WinPhoneTurntableRewardsConfig& reward,
                                             const WinPhoneData& winPhoneData) const {
  if (reward.rewardType != WinPhoneMiscTbl::HUAWEI_CHIP &&
      reward.rewardType != WinPhoneMiscTbl::RMB_CHIP)
    return false;
  const auto* misc = TableManager::GetTable<WinPhoneMiscTbl>();
  const WinPhoneMiscConfig* settings = misc ? misc->Settings() : nullptr;
  // Without the caps no chip reward can be judged safe to pay.
  if (!settings) return true;
  if (reward.rewardType == WinPhoneMiscTbl::HUAWEI_CHIP) {
    // Only the chips won on the turntable count toward its cap, not those of the sign-ins.
    int64_t won =
        int64_t{winPhoneData.PhoneChipCount} - misc->GetSignPhoneCount(winPhoneData.HasSignCount);
    return reward.count + won >= settings->huaWeiChipMax;
  }
  return int64_t{reward.count} + winPhoneData.RMBChipCount >= settings->RMBChipMax;
}

const WinPhoneTurntableRewardsConfig* WinPhoneTurntableRewardsTbl::RandomTurntableReward(
    const WinPhoneData& winPhoneData) const {
  const auto& rounds = GetTurntableRewardsMap();
  auto round = rounds.find(winPhoneData.CurrentRound);
  if (round == rounds.end()) return nullptr;
  // Each allowed row owns the keys above the previous row's key up to its own.
  std::map<int64_t, const WinPhoneTurntableRewardsConfig*> keys;
  for (const auto* row : round->second) {
    if (ChipIsFull(*row, winPhoneData)) continue;
    const WinPhoneDrawCount* drawn = DrawCountOf(winPhoneData, row->rewardIndex);
    int32_t drawnCount = drawn ? drawn->Count : 0;
    if (row->maxDrawCount >= 0 && drawnCount >= row->maxDrawCount) continue;
    int64_t key = (keys.empty() ? 0 : keys.rbegin()->first) + row->weight;
    keys[key] = row;
  }
  if (keys.empty()) return nullptr;
  int64_t largest = std::clamp<int64_t>(keys.rbegin()->first, 0, INT_MAX);
  int r = RandomRange(0, static_cast<int>(largest));
  auto chosen = keys.lower_bound(r);
  return chosen == keys.end() ? keys.rbegin()->second : chosen->second;
}

bool WinPhoneTurntableRewardsTbl::UpdateTurntableRewardPoolRound(WinPhoneData& winPhoneData) const {
  const auto& rounds = GetTurntableRewardsMap();
  int last = MaxRound();
  // A record from a table with more rounds goes on in this table's last round.
  if (last >= 1 && winPhoneData.CurrentRound > last) {
    winPhoneData.CurrentRound = last;
    winPhoneData.DrawCountList.clear();
    return true;
  }
  if (winPhoneData.CurrentRound >= last) return false;
  if (winPhoneData.DrawCountList.empty()) return false;
  auto round = rounds.find(winPhoneData.CurrentRound);
  if (round != rounds.end()) {
    for (const auto* row : round->second) {
      if (row->maxDrawCount == 0 || ChipIsFull(*row, winPhoneData)) continue;
      const WinPhoneDrawCount* drawn = DrawCountOf(winPhoneData, row->rewardIndex);
      if (!drawn || row->maxDrawCount > drawn->Count) return false;
    }
  }
  return winPhoneData.UpdateRewardPool();
}

}  // namespace zorvik
