/*
 * Holds the dividend figures of each day, one row per day. Lookup goes by position, so the rows
 * must run from day 1 without gaps, as the content rules check.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct BonusConfig {
  static constexpr const char* ClassName = "BonusConfig";
  int32_t day = 0;
  float dailyEachOneBonus = 0;
  int32_t baseBonusPeopleCount = 0;
  int32_t newlyAddBonusPeopleCount = 0;
  float todayAdIncome = 0;
  float totalAdIncome = 0;
  ZORVIK_FIELDS(day, dailyEachOneBonus, baseBonusPeopleCount, newlyAddBonusPeopleCount,
                todayAdIncome, totalAdIncome)
};

class BonusTbl : public TableClass<BonusConfig> {
 public:
  static constexpr const char* ClassName = "BonusTbl";
  // The row of the 1-based day, or none outside the table.
  const BonusConfig* GetBonusConfig(int day) const {
    // Day 1 is index 0 and the last valid day equals the row count; an empty table therefore
    // answers null for every day.
    if (day < 1 || day > static_cast<int>(list.size())) return nullptr;
    return &list[day - 1];
  }
};

}  // namespace zorvik
