/*
 * Row type and table for rewards listed by day. GetConfig(int) throws here instead of searching by
 * day, so a day is found with a predicate.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct SignConfig {
  static constexpr const char* ClassName = "SignConfig";
  int32_t day = 0;
  int32_t rewardType = 0;
  int32_t rewardCount = 0;
  std::string rewardIcon;
  ZORVIK_FIELDS(day, rewardType, rewardCount, rewardIcon)
};

class SignTbl : public TableClass<SignConfig> {
 public:
  static constexpr const char* ClassName = "SignTbl";
  static constexpr int RewardType_Money = 1;
};

}  // namespace zorvik
