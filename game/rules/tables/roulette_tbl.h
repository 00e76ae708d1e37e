#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/rules/common/random_by_weight.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct RouletteConfig : IRandomWeight {
  static constexpr const char* ClassName = "RouletteConfig";
  int32_t index = 0;
  int32_t rewardType = 0;
  int32_t count = 0;
  std::string rewardName;
  std::string icon;
  int32_t weight = 0;
  int32_t ad = 0;
  int32_t Weight() const override { return weight; }
  ZORVIK_FIELDS(index, rewardType, count, rewardName, icon, weight, ad)
};

class RouletteTbl : public TableClass<RouletteConfig> {
 public:
  static constexpr const char* ClassName = "RouletteTbl";

  // One slot drawn by weight; the first row (logged) when no weight is positive, none for an
  // empty table.
  const RouletteConfig* Random() const {
    std::vector<const RouletteConfig*> rows;
    for (const auto& row : list) rows.push_back(&row);
    return RandomByWeight<const RouletteConfig>(std::move(rows)).Random();
  }
};

}  // namespace zorvik
