/*
 * Decides whether the level-up reward screen needs a red dot by matching the reward table against
 * the levels already claimed.
 */
#include "game/rules/progression/level_up_reward_data.h"

#include <algorithm>

#include "game/rules/tables/level_up_tbl.h"
#include "game/rules/tables/table_manager.h"

namespace zorvik {

bool LevelUpRewardData::HasRedPoint(int32_t playerLevel) const {
  const auto* table = TableManager::GetTable<LevelUpTbl>();
  if (!table) return false;
  // At player level 5 with levels 2 and 3 claimed, a paying row for level 5 gives true.
  return std::any_of(table->list.begin(), table->list.end(), [&](const LevelUpConfig& row) {
    return row.LevelUpRewardType > 0 && row.Level <= playerLevel &&
           std::find(RewardRecords.begin(), RewardRecords.end(), row.Level) == RewardRecords.end();
  });
}

}  // namespace zorvik
