/*
 * Moves waiting robots from the public record's list into the dividend pool. Generate decides when
 * each one joins; ChangeBonusData makes the join, at once or from a routine started by DelayRun. A
 * robot's place in the live list marks it as not yet joined, so the join looks it up again before
 * touching the pool.
 */
#include "game/features/progression/bonus_robot_task.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/log.h"
#include "game/rules/common/text_format.h"
#include "game/rules/common/utils.h"
#include "game/rules/records/data_manager.h"

namespace zorvik {

namespace {
PublicData* Data() {
  DataManager* manager = DataManager::Instance();
  return manager ? manager->PublicData() : nullptr;
}

auto FindRobot(std::vector<RobotData>& list, const RobotData& robot) {
  return std::find_if(list.begin(), list.end(), [&](const RobotData& entry) {
    return entry.Id == robot.Id && entry.Parm == robot.Parm;
  });
}
}  // namespace

void BonusRobotTask::Generate(bool isDelay) {
  PublicData* data = Data();
  if (!data || data->BonusRobotKeyList.empty()) return;
  int64_t nowMs = Utils::GetTimeStamp(engine::Clock::Now());
  // A copy: joining robots leave the live list while it is walked. The walk runs from the
  // latest robot back, so when more join at once than the list of joiners holds, it keeps the
  // latest of them.
  std::vector<RobotData> waiting = data->BonusRobotKeyList;
  for (auto robot = waiting.rbegin(); robot != waiting.rend(); ++robot) {
    auto due = engine::DateTime::ParseExact(robot->Parm, "yyyy-MM-dd HH:mm:ss");
    // A time that cannot be parsed gives 0, which counts as due below, so that robot joins at
    // once.
    int64_t diff = due ? Utils::GetTimeStamp(*due) - nowMs : 0;
    if (diff < 2 || !isDelay) {
      ChangeBonusData(*robot, data->BonusRobotKeyList);
      continue;
    }
    engine::Log::Info("------" + std::to_string(diff / 1000));
    // Whole seconds, rounded down: 61500 ms waits 61 s, 2 to 999 ms wait 0. The lambda holds its
    // own copy of the robot because the walked list is gone when it runs.
    DelayRun(diff / 1000, [this, joining = *robot] {
      if (PublicData* live = Data()) ChangeBonusData(joining, live->BonusRobotKeyList);
    });
  }
}

void BonusRobotTask::ChangeBonusData(const RobotData& robot, std::vector<RobotData>& waiting) {
  PublicData* data = Data();
  auto entry = FindRobot(waiting, robot);
  if (!data || entry == waiting.end()) return;
  RobotData joined = robot;
  joined.Level = RobotData::JoinedLevel;
  BonusData& pool = data->BonusData;
  pool.AddNewBonusBuilding(joined, joined.Parm);
  engine::Log::Info(
      FormatComposite("分红详情更新为:全网总数:{0},今日产出:{1},今日待产出:{2},名单人数:{3}",
                      {pool.BonusBuildingNum, pool.TodayNewAddBonusBuildingNum,
                       pool.TodayCanAddBonusBuildingNum, pool.BonusPlayerInfos.size()}));
  for (RobotData& member : data->RobotKeyList)
    if (member.Id == joined.Id) member.ChangeRobotData(joined);
  // Erased before the save, so the stored record has the robot in the pool and no longer waiting.
  waiting.erase(entry);
  if (DataManager* manager = DataManager::Instance()) manager->SavePublicData();
}

void BonusRobotTask::DelayRun(int64_t seconds, std::function<void()> action) {
  StartRoutine(Utils::DelayInvokeRealSeconds(std::move(action), static_cast<double>(seconds)));
}

}  // namespace zorvik
