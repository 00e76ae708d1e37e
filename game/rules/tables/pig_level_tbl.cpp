#include "game/rules/tables/pig_level_tbl.h"

#include <algorithm>

namespace zorvik {

const PigLevelConfig* PigLevelTbl::RowOf(int32_t level) const {
  if (level < 1 || static_cast<size_t>(level) > list.size()) return nullptr;
  return &list[static_cast<size_t>(level) - 1];
}

int32_t PigLevelTbl::MaxLevel() const {
  return list.empty() ? 0 : list.back().level - 1;
}

void PigLevelTbl::AddExp(int32_t& level, int32_t& exp, int32_t add) const {
  int32_t max = MaxLevel();
  while (const PigLevelConfig* row = RowOf(level)) {
    int32_t need = row->needAdCoin - exp;
    if (level >= max) {
      if (need > 0 && add >= 1) exp += std::min(add, need);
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
    ++level;
    exp = 0;
    add -= need;
  }
}

}  // namespace zorvik
