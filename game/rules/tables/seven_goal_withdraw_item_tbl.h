/*
 * Holds the withdraw rows and finds one by its id with a predicate scan.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct SevenGoalWithDrawItemConfig {
  static constexpr const char* ClassName = "SevenGoalWithDrawItemConfig";
  int32_t id = 0;
  int32_t maxProgress = 0;
  float amount = 0;
  float actualAmount = 0;
  ZORVIK_FIELDS(id, maxProgress, amount, actualAmount)
};

class SevenGoalWithDrawItemTbl : public TableClass<SevenGoalWithDrawItemConfig> {
 public:
  static constexpr const char* ClassName = "SevenGoalWithDrawItemTbl";

  // The inherited GetConfig(int) is not overridden here and throws, so ids go through this method.
  // An unknown id gives nullptr without a log.
  const SevenGoalWithDrawItemConfig* GetWithDrawItem(int id) const {
    return GetConfig([id](const SevenGoalWithDrawItemConfig& row) { return row.id == id; });
  }
};

}  // namespace zorvik
