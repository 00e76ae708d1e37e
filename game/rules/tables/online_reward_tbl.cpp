#include "game/rules/tables/online_reward_tbl.h"

namespace zorvik {

const OnlineRewardConfig* OnlineRewardTbl::NextReward(int rewardedId) const {
  if (rewardedId == 0) return list.empty() ? nullptr : &list.front();
  const OnlineRewardConfig* claimed =
      GetConfig([rewardedId](const OnlineRewardConfig& row) { return row.id == rewardedId; });
  if (!claimed) {
    engine::Log::Error("OnlineReward has no row with id " + std::to_string(rewardedId) +
                       "; the chain has no next reward");
    return nullptr;
  }
  // Ids run 1, 2, 3, ... in row order, so a row's id is the position of the row after it.
  if (claimed->id < 0 || static_cast<size_t>(claimed->id) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(claimed->id)];
}

}  // namespace zorvik
