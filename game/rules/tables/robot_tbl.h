/*
 * Row type and table for robots. WinPhoneNoticeConfigTbl picks rows from the inherited list by
 * position, so row order and count matter there.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct RobotConfig {
  static constexpr const char* ClassName = "RobotConfig";
  int32_t id = 0;
  std::string nickName;
  std::string photo;
  ZORVIK_FIELDS(id, nickName, photo)
};

class RobotTbl : public TableClass<RobotConfig> {
 public:
  static constexpr const char* ClassName = "RobotTbl";
};

}  // namespace zorvik
