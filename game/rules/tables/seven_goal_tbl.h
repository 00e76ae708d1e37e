/*
 * Holds the goal rows and finds them by day, or by day and type, through predicate scans of the
 * inherited list. The pointers handed out point into that list, so they last only as long as the
 * table does.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct SevenGoalConfig {
  static constexpr const char* ClassName = "SevenGoalConfig";
  int32_t day = 0;
  int32_t type = 0;
  std::string desc;
  std::string icon;
  int32_t maxProgress = 0;
  int32_t score = 0;
  int32_t money = 0;
  ZORVIK_FIELDS(day, type, desc, icon, maxProgress, score, money)
};

class SevenGoalTbl : public TableClass<SevenGoalConfig> {
 public:
  static constexpr const char* ClassName = "SevenGoalTbl";

  // The rows of one event day, in table order.
  std::vector<const SevenGoalConfig*> GetSevenGoalItemByDay(int day) const {
    return GetConfigAll([day](const SevenGoalConfig& row) { return row.day == day; });
  }
  // Gives the first row that matches both values, or nullptr without a log when none does; a later
  // duplicate is not reached.
  const SevenGoalConfig* GetSevenGoalItemByDayType(int day, int type) const {
    return GetConfig(
        [day, type](const SevenGoalConfig& row) { return row.day == day && row.type == type; });
  }
};

}  // namespace zorvik
