#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"

namespace zorvik {

// A simulated player of the dividend pool.
struct RobotData {
  static constexpr int32_t WaitingLevel = 39;  // not yet in the pool
  static constexpr int32_t JoinedLevel = 40;

  std::string Id;  // "robot_" + the robot table id
  std::string NickName;
  std::string Photo;  // head picture name
  int32_t Level = 0;
  std::string Parm;  // when the robot is due to join, "yyyy-MM-dd HH:mm:ss"
  ZORVIK_FIELDS(Id, NickName, Photo, Level, Parm)
};

}  // namespace zorvik
