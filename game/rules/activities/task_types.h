#pragma once

#include <cstdint>

namespace zorvik {

// The kinds of action that tasks count.
enum class ETaskType : int32_t {
  EnergyByAd = 1,
  TotalAdCount = 2,
  Roulette = 3,
  Merge = 4,
  Sign = 5,
  KillEnemy = 6,
  TowerMaxLevel = 7,
  TotalMoney = 8,
  DailyTask = 9,
  Tower = 10,
};

// The tabs of the task list.
enum class ETaskTabType : int32_t {
  DailyTask = 1,
  Archivement = 2,
  Bonus = 3,
};

enum class ETaskRewardType : int32_t {
  Money = 1,
};

}  // namespace zorvik
