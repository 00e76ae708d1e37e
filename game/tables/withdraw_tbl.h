/*
 * Defines the withdrawal rows and their table, which carries the numbers of the three condition
 * kinds.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/json.h"
#include "game/tables/table_class.h"

namespace zorvik {

struct WithDrawConfig {
  static constexpr const char* ClassName = "WithDrawConfig";
  int32_t id = 0;
  float amount = 0;
  float actualAmount = 0;
  std::string limitType;
  std::string limitCount;
  ZORVIK_FIELDS(id, amount, actualAmount, limitType, limitCount)

 private:
  // Being mutable, it can be filled through a const row. It is private and not in the field list,
  // so WithDrawTbl alone reaches it.
  mutable std::map<int, int> _dic;  // parsed conditions, filled on first use
  friend class WithDrawTbl;
};

class WithDrawTbl : public TableClass<WithDrawConfig> {
 public:
  static constexpr const char* ClassName = "WithDrawTbl";
  static constexpr int CONDITION_SIGN = 1;
  static constexpr int CONDITION_LEVEL = 2;
  static constexpr int CONDITION_ADCOUNT = 3;
};

}  // namespace zorvik
