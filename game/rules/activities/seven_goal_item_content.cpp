/*
 * Joins a player's goal with its table row into values ready for display. Progress is capped in
 * this copy only; the stored goal keeps its full count.
 */
#include "game/rules/activities/seven_goal_item_content.h"

#include <algorithm>

#include "game/rules/activities/seven_goal_item_data.h"
#include "game/rules/tables/seven_goal_tbl.h"

namespace zorvik {

namespace {

// The stored codes 0, 1 and 2 are not in list order, so they map to 2, 1 and 3. An unknown status
// sorts with the claimed goals.
int32_t SortKey(int32_t status) {
  switch (status) {
    case SevenGoalItemData::Reached:
      return 1;
    case SevenGoalItemData::InProgress:
      return 2;
    default:
      return 3;
  }
}

}  // namespace

SevenGoalItemContent::SevenGoalItemContent(const SevenGoalItemData& data,
                                           const SevenGoalConfig& config)
    : day(config.day),
      type(config.type),
      status(data.Status),
      goal(config.score),
      money(static_cast<float>(config.money)),
      maxProgress(config.maxProgress),
      currentProgress(std::min(data.CurrentProgress, config.maxProgress)),
      icon(config.icon),
      sort(SortKey(data.Status)) {
  std::string target = std::to_string(maxProgress);
  // Each lowercase "x" is replaced, even inside a word: "Win x games" at 3 of 5 becomes "Win 5
  // games(3/5)".
  for (char letter : config.desc) {
    if (letter == 'x')
      desc += target;
    else
      desc += letter;
  }
  desc += "(" + std::to_string(currentProgress) + "/" + target + ")";
}

}  // namespace zorvik
