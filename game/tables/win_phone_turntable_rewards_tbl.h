/*
 * Describes one turntable reward per row, with its round, index, type, name and counts, and the
 * table that holds such rows. All numbers start at zero, so an unset weight or count is 0.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/tables/table_class.h"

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

class WinPhoneTurntableRewardsTbl : public TableClass<WinPhoneTurntableRewardsConfig> {
 public:
  static constexpr const char* ClassName = "WinPhoneTurntableRewardsTbl";
};

}  // namespace zorvik
