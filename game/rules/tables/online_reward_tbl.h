#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct OnlineRewardConfig {
  static constexpr const char* ClassName = "OnlineRewardConfig";
  int32_t id = 0;
  int32_t seconds = 0;
  int32_t rewardType = 0;
  int32_t rewardCount = 0;
  ZORVIK_FIELDS(id, seconds, rewardType, rewardCount)
};

class OnlineRewardTbl : public TableClass<OnlineRewardConfig> {
 public:
  static constexpr const char* ClassName = "OnlineRewardTbl";
  static constexpr int RewardType_Money = 1;

  // The chain row after `rewardedId` (the first row for 0); none once the chain is exhausted.
  const OnlineRewardConfig* NextReward(int rewardedId) const;
};

}  // namespace zorvik
