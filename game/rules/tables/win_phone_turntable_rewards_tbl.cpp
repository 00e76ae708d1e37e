/*
 * Groups the reward rows by round on the first request and answers later ones from the kept map.
 */
#include "game/rules/tables/win_phone_turntable_rewards_tbl.h"

#include <algorithm>
#include <climits>

#include "game/rules/common/utils.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/win_phone_misc_tbl.h"

namespace zorvik {

const WinPhoneTurntableRewardsTbl::RoundMap& WinPhoneTurntableRewardsTbl::GetTurntableRewardsMap()
    const {
  if (_rounds.map) return *_rounds.map;
  _rounds.map.emplace();
  for (const auto& row : list) {
    (*_rounds.map)[row.round].push_back(&row);
    // Raised only while the map is being built, so this table's rounds count towards MAX_ROUND
    // only after the first call.
    WinPhoneMiscTbl::MAX_ROUND = std::max(WinPhoneMiscTbl::MAX_ROUND, row.round);
  }
  return *_rounds.map;
}

int WinPhoneTurntableRewardsTbl::RandomRange(int from, int to) {
  return Utils::RandomRange(from, to);
}

}  // namespace zorvik
