/*
 * Declares a row of two strings, an id and a nickname, and a table of such rows that adds only its
 * class name to TableClass.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct WinPhoneRobotConfigConfig {
  static constexpr const char* ClassName = "WinPhoneRobotConfigConfig";
  std::string id;
  std::string nickName;
  ZORVIK_FIELDS(id, nickName)
};

class WinPhoneRobotConfigTbl : public TableClass<WinPhoneRobotConfigConfig> {
 public:
  static constexpr const char* ClassName = "WinPhoneRobotConfigTbl";
};

}  // namespace zorvik
