/*
 * Keeps pointers to the two records, not copies, so both must outlive this object.
 */
#include "game/progression/robot_task.h"

namespace zorvik {

void RobotTask::Init(PlayerData& player, PublicData& data) {
  _player = &player;
  _data = &data;
  StartTask();
}

void RobotTask::StartTask() {}

}  // namespace zorvik
