/*
 * Finds a pig level's row by its position and moves level and experience together: AddExp asks
 * RowOf again on each pass and stops at the ceiling from MaxLevel.
 */
#include "game/rules/tables/pig_level_tbl.h"

#include <algorithm>
#include <cstdint>

namespace zorvik {

const PigLevelConfig* PigLevelTbl::RowOf(int32_t level) const {
  if (level < 1 || static_cast<size_t>(level) > list.size()) return nullptr;
  return &list[static_cast<size_t>(level) - 1];
}

int32_t PigLevelTbl::MaxLevel() const {
  if (list.empty()) return 0;
  return static_cast<int32_t>(std::max<int64_t>(int64_t{list.back().level} - 1, INT32_MIN));
}

void PigLevelTbl::AddExp(int32_t& level, int32_t& exp, int32_t add) const {
  int32_t max = MaxLevel();
  while (const PigLevelConfig* row = RowOf(level)) {
    // Wide, so that a stored experience far below zero cannot overflow.
    int64_t need = int64_t{row->needAdCoin} - exp;
    if (level >= max) {
      if (need > 0 && add >= 1) exp += static_cast<int32_t>(std::min<int64_t>(add, need));
      return;
    }
    if (need <= 0) {
      ++level;
      exp = 0;
      continue;
    }
    if (add < 1) return;
    if (add < need) {
      exp += add;
      return;
    }
    // With 8 of 10 experience and 5 added, need is 2: the level rises, exp restarts at 0 and the
    // remaining 3 go into the next pass.
    ++level;
    exp = 0;
    add -= static_cast<int32_t>(need);
  }
}

}  // namespace zorvik
