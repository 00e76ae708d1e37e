#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/rules/progression/bonus_data.h"
#include "game/rules/progression/robot_data.h"

namespace zorvik {

// The device-wide state of the dividend pool and its robot players, shared by every player
// record on the device. The fields are saved as JSON members in this order.
struct PublicData {
  std::vector<RobotData> BonusRobotKeyList;  // drawn robots waiting to join the pool
  std::vector<std::string> TimerMap;         // days the noon draw has run, "yyyy-MM-dd"
  zorvik::BonusData BonusData;
  std::vector<RobotData> RobotKeyList;  // the robot roster
  int32_t BonusRandomSeed = 2020;

  ZORVIK_FIELDS(BonusRobotKeyList, TimerMap, BonusData, RobotKeyList, BonusRandomSeed)

  static PublicData CreatePublicData();
  // The device-wide record has no clocks of its own.
  void UpdateTime(float) {}
};

}  // namespace zorvik
