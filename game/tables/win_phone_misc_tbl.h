/*
 * Defines the row type and the table type for the WinPhoneMisc settings, with the row's fields
 * listed for the JSON code.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/tables/table_class.h"

namespace zorvik {

struct WinPhoneMiscConfig {
  static constexpr const char* ClassName = "WinPhoneMiscConfig";
  // A row that does not set this field keeps the function off.
  bool openFunction = false;
  int32_t addTurnCountStartLevel = 0;
  std::string startTime;
  std::string endTime;
  int32_t huaWeiChipMax = 0;
  int32_t RMBChipMax = 0;
  std::string signPhoneChipStr;
  ZORVIK_FIELDS(openFunction, addTurnCountStartLevel, startTime, endTime, huaWeiChipMax, RMBChipMax,
                signPhoneChipStr)
};

class WinPhoneMiscTbl : public TableClass<WinPhoneMiscConfig> {
 public:
  static constexpr const char* ClassName = "WinPhoneMiscTbl";
  static constexpr int HUAWEI_CHIP = 1;
  static constexpr int RMB_CHIP = 2;
  static constexpr int MONEY = 3;
  // Unlike the constants above, this one can be changed at run time, and the change holds for the
  // whole program.
  static inline int MAX_ROUND = 3;
};

}  // namespace zorvik
