#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct WinPhoneTurntableRewardsConfig {
  static constexpr const char* ClassName = "WinPhoneTurntableRewardsConfig";
  int32_t round = 0;
  int32_t rewardIndex = 0;
  int32_t rewardType = 0;
  std::string rewardName;
  int32_t count = 0;
  int32_t weight = 0;
  int32_t maxDrawCount = 0;
  ZORVIK_FIELDS(round, rewardIndex, rewardType, rewardName, count, weight, maxDrawCount)
};

struct WinPhoneData;

class WinPhoneTurntableRewardsTbl : public TableClass<WinPhoneTurntableRewardsConfig> {
 public:
  static constexpr const char* ClassName = "WinPhoneTurntableRewardsTbl";
  using RoundMap = std::map<int, std::vector<const WinPhoneTurntableRewardsConfig*>>;

  // The rows of each round, in table order.
  const RoundMap& GetTurntableRewardsMap() const;
  // The last round of the reward pool: the highest round of this table, 0 when it has no rows.
  int MaxRound() const;
  // Whether paying `reward` would reach its chip cap.
  bool ChipIsFull(const WinPhoneTurntableRewardsConfig& reward,
                  const WinPhoneData& winPhoneData) const;
  // A reward of the current round drawn by weight among those still allowed; none when no
  // reward is allowed.
  const WinPhoneTurntableRewardsConfig* RandomTurntableReward(
      const WinPhoneData& winPhoneData) const;
  // Moves the pool to the next round once every limited reward of this one is used up; a record
  // past this table's last round is brought back to it.
  bool UpdateTurntableRewardPoolRound(WinPhoneData& winPhoneData) const;
  // A uniform whole number from `from` to `to`, both included.
  static int RandomRange(int from, int to);

 private:
  // Points into this table's rows, so a copy of the table starts without it.
  struct RoundCache {
    std::optional<RoundMap> map;
    RoundCache() = default;
    RoundCache(const RoundCache&) {}
    RoundCache& operator=(const RoundCache&) {
      map.reset();
      return *this;
    }
  };
  mutable RoundCache _rounds;
};

}  // namespace zorvik
