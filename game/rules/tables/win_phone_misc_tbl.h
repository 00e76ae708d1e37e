#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct WinPhoneMiscConfig {
  static constexpr const char* ClassName = "WinPhoneMiscConfig";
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

  // The event runs while the first row switches it on and now lies between its start and end.
  bool IsOpen() const;
  // Phone chips paid by the 1st, 2nd, ... sign-in.
  const std::vector<int>& GetSignPhoneChipList() const;
  // Phone chips paid by the first `hasSignCount` sign-ins together.
  int GetSignPhoneCount(int hasSignCount) const;
  // The first row, which holds the event's settings; none (logged) for an empty table.
  const WinPhoneMiscConfig* Settings() const;

 private:
  mutable std::optional<std::vector<int>> _signPhoneChipList;
};

}  // namespace zorvik
