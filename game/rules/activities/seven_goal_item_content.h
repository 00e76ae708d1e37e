#pragma once

#include <cstdint>
#include <string>

namespace zorvik {

struct SevenGoalItemData;
struct SevenGoalConfig;

// One seven-day goal as the goal list shows it: the player's goal joined with its table row.
struct SevenGoalItemContent {
  int32_t day = 0;
  int32_t type = 0;
  int32_t status = 0;
  int32_t goal = 0;  // the score added to the event total on claim
  float money = 0;
  int32_t maxProgress = 0;
  int32_t currentProgress = 0;  // the goal's progress, at most maxProgress
  std::string icon;
  std::string desc;  // the target in place of each "x", then "(progress/target)"
  int32_t sort = 0;  // 1 reached, 2 in progress, 3 claimed

  SevenGoalItemContent(const SevenGoalItemData& data, const SevenGoalConfig& config);
};

}  // namespace zorvik
