#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/clock.h"
#include "game/rules/common/singleton_behaviour.h"
#include "game/rules/records/records_loaded.h"

namespace zorvik {

struct PlayerData;
struct PublicData;

// The daily noon draw of robot players for the dividend pool. The pool opens on
// SDKManager::BonusOpenTime; each later calendar day draws once, at 12:00 while the game runs or
// at the next launch for the days it missed.
class RobotTask : public SingletonBehaviour<RobotTask, RecordsLoaded>, public RecordsLoaded {
 public:
  // Keeps both records for the whole run and starts the daily task.
  void Init(PlayerData& player, PublicData& data);
  void StartTask();
  // The draw of the dividend day of `now`; its robots join one minute apart from `now` on, at
  // their times when `isDelay`, otherwise at once.
  void Run(engine::DateTime now, bool isDelay);
  // Calls `action` after `seconds` of real time.
  void DelayRun(int64_t seconds, std::function<void()> action);

  // Midnight of the opening date; none when the setting is not a "yyyy-MM-dd" date.
  static std::optional<engine::DateTime> OpenDate();
  // 1 on the opening date, 2 the day after, ...; 0 when the opening date cannot be read.
  static int32_t DividendDay(engine::DateTime at);

  // The records are loaded: Init with them.
  void OnRecordsLoaded(PlayerData& player, PublicData& data) override { Init(player, data); }

 private:
  PlayerData* _player = nullptr;
  PublicData* _data = nullptr;
};

}  // namespace zorvik
