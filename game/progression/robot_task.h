#pragma once

#include "game/shell/singleton_behaviour.h"

namespace zorvik {

struct PlayerData;
struct PublicData;

// Runs the daily noon draw of robots that join the dividend pool.
class RobotTask : public SingletonBehaviour<RobotTask> {
 public:
  // Keeps both records for the whole run and starts the daily task.
  void Init(PlayerData& player, PublicData& data);
  void StartTask();

 private:
  PlayerData* _player = nullptr;
  PublicData* _data = nullptr;
};

}  // namespace zorvik
