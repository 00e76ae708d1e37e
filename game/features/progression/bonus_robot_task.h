#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/rules/common/singleton_behaviour.h"
#include "game/rules/progression/robot_data.h"

namespace zorvik {

// Lets the drawn robots join the dividend pool at their times.
class BonusRobotTask : public SingletonBehaviour<BonusRobotTask> {
 public:
  // The waiting robots join: those due now, or all of them when not `isDelay`, at once; the
  // others each at its own time, in real time.
  void Generate(bool isDelay);
  // One waiting robot joins the pool. A robot no longer waiting has joined already and is left
  // alone, so a join scheduled twice counts once.
  void ChangeBonusData(const RobotData& robot, std::vector<RobotData>& waiting);
  void DelayRun(int64_t seconds, std::function<void()> action);
};

}  // namespace zorvik
