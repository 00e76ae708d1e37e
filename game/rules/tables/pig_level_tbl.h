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

  // The row of pig level `level` (row i belongs to level i + 1); none outside the table.
  const PigLevelConfig* RowOf(int32_t level) const;
  // The highest level the pig can hold: one below the last row's; 0 for an empty table.
  int32_t MaxLevel() const;
  // Adds `add` experience to a pig at `level` with `exp`, raising the level for every bar
  // filled; an `add` of 0 settles a full bar. At the highest level (or a stored level above it)
  // the level is kept and a full bar stays full.
  void AddExp(int32_t& level, int32_t& exp, int32_t add) const;
};

}  // namespace zorvik
