#pragma once

#include <cstdint>
#include <string>

#include "engine/json.h"

namespace zorvik {

struct RobotConfig;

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

  RobotData() = default;
  // A robot of the roster, not yet in the pool.
  explicit RobotData(const RobotConfig& config);
  void ChangeRobotData(const RobotData& other);
};

}  // namespace zorvik
