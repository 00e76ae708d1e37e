/*
 * Row type and table for the PigLevel rows. The table adds no lookup of its own: rows are reached
 * through the inherited list or a predicate, and both key lookups throw NotImplementedError.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct PigLevelConfig {
  static constexpr const char* ClassName = "PigLevelConfig";
  int32_t level = 0;
  int32_t needAdCoin = 0;
  int32_t costAdCoin = 0;
  std::string pigIcon;
  int32_t money = 0;
  ZORVIK_FIELDS(level, needAdCoin, costAdCoin, pigIcon, money)
};

class PigLevelTbl : public TableClass<PigLevelConfig> {
 public:
  static constexpr const char* ClassName = "PigLevelTbl";
};

}  // namespace zorvik
