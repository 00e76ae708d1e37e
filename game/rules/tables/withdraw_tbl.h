#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct WithDrawConfig {
  static constexpr const char* ClassName = "WithDrawConfig";
  int32_t id = 0;
  float amount = 0;
  float actualAmount = 0;
  std::string limitType;
  std::string limitCount;
  ZORVIK_FIELDS(id, amount, actualAmount, limitType, limitCount)

  // (condition type, threshold) in the order the row lists them; empty for "0" or no text.
  using Conditions = std::vector<std::pair<int, int>>;
  const Conditions& TaskDic() const;

 private:
  mutable std::optional<Conditions> _dic;  // parsed on first use
};

class WithDrawTbl : public TableClass<WithDrawConfig> {
 public:
  static constexpr const char* ClassName = "WithDrawTbl";
  static constexpr int CONDITION_SIGN = 1;
  static constexpr int CONDITION_LEVEL = 2;
  static constexpr int CONDITION_ADCOUNT = 3;

  const WithDrawConfig* GetDrawItemById(int id) const;
  // The next main-ladder row after the ids already taken; none once the ladder is done.
  const WithDrawConfig* FirstValidItem(const std::vector<int32_t>& withDrawList) const;
};

}  // namespace zorvik
