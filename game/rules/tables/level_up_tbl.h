/*
 * Gives the experience needed to leave each player level, which AddExp subtracts as it climbs.
 * Level must run from 1 without gaps, since the row count is taken as the highest level.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct LevelUpConfig {
  static constexpr const char* ClassName = "LevelUpConfig";
  int32_t Level = 0;
  int32_t LevelUpExp = 0;
  int32_t LevelUpRewardType = 0;
  int32_t LevelUpRewardCount = 0;
  int32_t LevelUpAddExp = 0;
  ZORVIK_FIELDS(Level, LevelUpExp, LevelUpRewardType, LevelUpRewardCount, LevelUpAddExp)
};

class LevelUpTbl : public TableClass<LevelUpConfig> {
 public:
  static constexpr const char* ClassName = "LevelUpTbl";
};

}  // namespace zorvik
