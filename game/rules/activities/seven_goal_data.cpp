/*
 * Runs an event of seven days counted from StartTime. CheckTask lines the stored goals up with the
 * table, and AddTaskProgress adds to them and turns those that meet their target from in progress
 * to reached. EventDay works out the day without side effects, while NowDay also records it in
 * LastDay or sets IsEnd; once IsEnd is set, CheckTask and AddTaskProgress do nothing.
 */
#include "game/rules/activities/seven_goal_data.h"

#include <algorithm>

#include "engine/clock.h"
#include "game/rules/activities/seven_goal_type.h"
#include "game/rules/common/utils.h"
#include "game/rules/tables/seven_goal_tbl.h"
#include "game/rules/tables/seven_goal_withdraw_item_tbl.h"
#include "game/rules/tables/table_manager.h"

namespace zorvik {

namespace {
constexpr int32_t EventDays = 7;
}

void SevenGoalData::Init() {
  CurrentProgress = 0;
  IsEnd = false;
  WithDraws.clear();
  StartTime = engine::Clock::Now().ToString("yyyy-MM-dd");
  LastDay = 1;
  CheckTask(1);
  if (const auto* table = TableManager::GetTable<SevenGoalWithDrawItemTbl>())
    for (const auto& row : table->list) WithDraws.emplace_back(row.id, 0);
  AddTaskProgress(SevenGoalType::MaxLevel, 1);
}

int32_t SevenGoalData::EventDay() const {
  // The start day itself has a difference of 0 and is day 1; a difference of 7 gives day 8, which
  // is past EventDays and becomes -1.
  auto start = engine::DateTime::ParseExact(StartTime, "yyyy-MM-dd");
  // An unreadable start day cannot tell the event's days apart; the event is treated as over.
  int64_t day = start ? static_cast<int64_t>(Utils::DateDiffDay(engine::Clock::Now(), *start)) + 1
                      : EventDays + 1;
  return day <= EventDays ? static_cast<int32_t>(day) : -1;
}

int32_t SevenGoalData::NowDay() {
  int32_t day = EventDay();
  if (day != -1) {
    LastDay = day;
    return LastDay;
  }
  IsEnd = true;
  return -1;
}

bool SevenGoalData::HasRedPoint() const {
  // Once the event is over its view no longer opens, so nothing waits there.
  if (EventDay() == -1) return false;
  return std::any_of(Goals.begin(), Goals.end(), [](const SevenGoalItemData& goal) {
    return goal.Status == SevenGoalItemData::Reached;
  });
}

void SevenGoalData::CheckTask(int32_t lv) {
  if (IsEnd) return;
  const auto* table = TableManager::GetTable<SevenGoalTbl>();
  if (!table) return;
  for (const auto& row : table->list) {
    SevenGoalItemData* goal = GetByDayType(row.type, row.day);
    if (!goal) {
      // A new level goal starts from the level already reached, capped at its target: lv 12 with a
      // target of 10 gives 10. Other kinds start at 0.
      int32_t progress = row.type == SevenGoalType::MaxLevel ? std::min(lv, row.maxProgress) : 0;
      Goals.push_back(
          {row.day, row.type, progress, row.maxProgress, SevenGoalItemData::InProgress});
      continue;
    }
    // The table's target may differ from the stored one. A reached goal at 5 goes back to in
    // progress if the target is now 8, and one in progress at 5 becomes reached if it is now 4. A
    // claimed goal stays claimed and its progress follows the target.
    goal->MaxProgress = row.maxProgress;
    if (goal->Status == SevenGoalItemData::Reached && goal->CurrentProgress < row.maxProgress)
      goal->Status = SevenGoalItemData::InProgress;
    if (goal->Status == SevenGoalItemData::Claimed) goal->CurrentProgress = row.maxProgress;
    if (goal->Status == SevenGoalItemData::InProgress && goal->CurrentProgress >= row.maxProgress)
      goal->Status = SevenGoalItemData::Reached;
  }
  // Goals whose table row is gone are dropped together with their progress.
  std::erase_if(Goals, [&table](const SevenGoalItemData& goal) {
    return std::none_of(table->list.begin(), table->list.end(),
                        [&goal](const SevenGoalConfig& row) {
                          return row.day == goal.Day && row.type == goal.Type;
                        });
  });
}

void SevenGoalData::AddTaskProgress(int32_t taskType, int32_t progress) {
  if (IsEnd) return;
  // Level goals count whatever their day, so no day is needed. Other kinds count only for today's
  // and earlier goals: on day 2 a day-3 goal gets nothing. When NowDay finds the event over it
  // returns -1, which is below every goal day from 1 to 7, so nothing is added to them.
  int32_t today = taskType == SevenGoalType::MaxLevel ? 0 : NowDay();
  for (auto& goal : Goals) {
    if (goal.Type != taskType) continue;
    if (taskType != SevenGoalType::MaxLevel && goal.Day > today) continue;
    goal.CurrentProgress += progress;
    if (goal.CurrentProgress >= goal.MaxProgress && goal.Status == SevenGoalItemData::InProgress)
      goal.Status = SevenGoalItemData::Reached;
  }
}

// The pointer leads into Goals, so it must not be kept across CheckTask, which can add and erase
// entries.
SevenGoalItemData* SevenGoalData::GetByDayType(int32_t type, int32_t day) {
  for (auto& goal : Goals)
    if (goal.Type == type && goal.Day == day) return &goal;
  return nullptr;
}

int32_t SevenGoalData::GetTaskProgress(int32_t taskType, int32_t day) {
  const SevenGoalItemData* goal = GetByDayType(taskType, day);
  return goal ? goal->CurrentProgress : 0;
}

int64_t SevenGoalData::CountDownTime() const {
  auto start = engine::DateTime::ParseExact(StartTime, "yyyy-MM-dd");
  if (!start) return 0;
  return Utils::DateDiffSecond(start->AddDays(EventDays), engine::Clock::Now());
}

WithDrawInfo* SevenGoalData::GetWithDrawInfo(int32_t id) {
  for (auto& info : WithDraws)
    if (info.Id == id) return &info;
  return nullptr;
}

}  // namespace zorvik
