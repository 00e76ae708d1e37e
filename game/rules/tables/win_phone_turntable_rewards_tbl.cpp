/*
 * Groups the reward rows by round on first use and reads the highest round from that ordered map.
 */
#include "game/rules/tables/win_phone_turntable_rewards_tbl.h"

#include "game/rules/common/utils.h"
#include "game/rules/tables/table_manager.h"

namespace zorvik {

const WinPhoneTurntableRewardsTbl::RoundMap& WinPhoneTurntableRewardsTbl::GetTurntableRewardsMap()
    const {
  if (_rounds.map) return *_rounds.map;
  // The map points into list, so the rows must not be added to or removed once it is built.
  _rounds.map.emplace();
  for (const auto& row : list) (*_rounds.map)[row.round].push_back(&row);
  return *_rounds.map;
}

int WinPhoneTurntableRewardsTbl::MaxRound() const {
  const RoundMap& rounds = GetTurntableRewardsMap();
  return rounds.empty() ? 0 : rounds.rbegin()->first;
}

int WinPhoneTurntableRewardsTbl::RandomRange(int from, int to) {
  return Utils::RandomRange(from, to);
}

}  // namespace zorvik
