/*
 * Row type and table for rewards listed by `min`. No lookup by that column is defined: callers
 * walk the inherited list or pass a predicate, since both key lookups throw.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct SignOnlineRewardConfig {
  static constexpr const char* ClassName = "SignOnlineRewardConfig";
  int32_t min = 0;
  int32_t rewardType = 0;
  int32_t rewardCount = 0;
  std::string rewardIcon;
  ZORVIK_FIELDS(min, rewardType, rewardCount, rewardIcon)
};

class SignOnlineRewardTbl : public TableClass<SignOnlineRewardConfig> {
 public:
  static constexpr const char* ClassName = "SignOnlineRewardTbl";
  static constexpr int RewardType_Money = 1;
};

}  // namespace zorvik
