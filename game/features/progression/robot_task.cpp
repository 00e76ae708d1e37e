/*
 * Draws each day's robots for the dividend pool and queues them to join. Init keeps the records
 * and calls StartTask, which first passes joins left from before to BonusRobotTask, then runs the
 * missed days, then runs today's noon or waits for it. Run handles one day: it draws from the
 * roster, refreshes the pool, queues the chosen robots, saves and hands over to BonusRobotTask.
 * TimerMap ties the two together: Run adds the date it has done, and StartTask skips the dates
 * listed there.
 */
#include "game/features/progression/robot_task.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/features/progression/bonus_robot_task.h"
#include "game/rules/common/text_format.h"
#include "game/rules/common/utils.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/bonus_tbl.h"
#include "game/rules/tables/robot_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"

namespace zorvik {

namespace {
constexpr const char* DateFormat = "yyyy-MM-dd";
constexpr const char* TimeFormat = "yyyy-MM-dd HH:mm:ss";
constexpr size_t MaxRoster = 100;
// A launch catches up at most this many missed days, the most recent ones: a clock that jumped
// years ahead must not hold the start up with thousands of draws.
constexpr int64_t MaxCatchUpDays = 366;

// An empty BonusOpenTime is filled from the stored setting and kept in the SDKManager; without a
// manager the stored setting is read on each call.
std::string OpenTimeSetting() {
  SDKManager* sdk = SDKManager::Instance();
  if (!sdk) return SDKManager::StoredBonusOpenTime();
  if (sdk->BonusOpenTime.empty()) sdk->BonusOpenTime = SDKManager::StoredBonusOpenTime();
  return sdk->BonusOpenTime;
}

bool Contains(const std::vector<std::string>& dates, const std::string& date) {
  return std::find(dates.begin(), dates.end(), date) != dates.end();
}

// The roster's waiting robots picked by the seeded draw, in the order they were picked. Each
// draw uses a generator of its own, seeded with the next number from `seed`.
std::vector<size_t> DrawRobots(const std::vector<RobotData>& roster, int32_t count, int32_t& seed) {
  std::vector<size_t> candidates;
  for (size_t i = 0; i < roster.size(); ++i)
    if (roster[i].Level == RobotData::WaitingLevel) candidates.push_back(i);
  // A negative count draws nobody, and one above the number of waiting robots takes them all. The
  // loop below needs this cap to end, because it collects that many different picks.
  size_t take = std::min(static_cast<size_t>(std::max(count, 0)), candidates.size());
  std::vector<size_t> chosen;
  auto next = static_cast<uint32_t>(seed);
  while (chosen.size() < take) {
    auto pick = candidates[static_cast<size_t>(
        Utils::SeededDraw(next, static_cast<int64_t>(candidates.size())))];
    // A repeated pick is dropped but still uses up a seed: with seed 7, two robots wanted and
    // picks 4, 4 and 9, seeds 7 to 9 are spent and 10 is left for the next draw.
    if (std::find(chosen.begin(), chosen.end(), pick) == chosen.end()) chosen.push_back(pick);
    ++next;
  }
  seed = static_cast<int32_t>(next);
  return chosen;
}
}  // namespace

void RobotTask::Init(PlayerData& player, PublicData& data) {
  _player = &player;
  _data = &data;
  StartTask();
}

std::optional<engine::DateTime> RobotTask::OpenDate() {
  return engine::DateTime::ParseExact(OpenTimeSetting(), DateFormat);
}

int32_t RobotTask::DividendDay(engine::DateTime at) {
  auto open = OpenDate();
  if (!open) return 0;
  // Whole days since the opening midnight, plus one: with an opening on 1 May, noon on 3 May is
  // 2.5 days later, cut to 2, which gives day 3.
  return static_cast<int32_t>((at.Ticks - open->Ticks) / engine::TicksPerDay + 1);
}

void RobotTask::StartTask() {
  if (!_data) return;
  engine::Log::Info("检测之前残余的待分红机器人");
  if (BonusRobotTask* joins = BonusRobotTask::Instance()) joins->Generate(true);

  engine::Log::Info("检测今天之前漏掉的天数");
  auto open = OpenDate();
  if (!open) {
    engine::Log::Error("BonusOpenTime must be a date as yyyy-MM-dd, not \"" + OpenTimeSetting() +
                       "\"; the dividend pool stays closed");
    return;
  }
  engine::DateTime now = engine::Clock::Now();
  // Counts full days only, so today is left to the noon part below. Opened on 1 May and started on
  // 4 May at 09:00, this is 3, and the loop covers 1 to 3 May.
  int64_t missed = (now.Ticks - open->Ticks) / engine::TicksPerDay;
  if (missed < 1) {
    engine::Log::Info("未开始，开始时间为：" + OpenTimeSetting());
    return;
  }
  std::set<std::string> done(_data->TimerMap.begin(), _data->TimerMap.end());
  // After 400 missed days the loop starts at k = 34.
  for (int64_t k = std::max<int64_t>(0, missed - MaxCatchUpDays); k < missed; ++k) {
    engine::DateTime day = open->AddDays(static_cast<double>(k));
    if (!done.contains(day.ToString(DateFormat))) Run(day.AddHours(12), false);
  }

  engine::Log::Info("检测今天的12点");
  std::string today = now.ToString(DateFormat);
  engine::DateTime noon = now.Date().AddHours(12);
  if (Contains(_data->TimerMap, today)) {
    engine::Log::Info("今天的12点," + today + "已经执行了");
    return;
  }
  if (now < noon) {
    // Cut to whole seconds, so the wait can end just before noon; Run is given noon itself and not
    // the clock, which keeps its date and join times exact.
    int64_t seconds = (noon.Ticks - now.Ticks) / engine::TicksPerSecond;
    engine::Log::Info("未到12点，倒计时,秒：" + std::to_string(seconds));
    // A day draws once, even when the task was started twice before its noon.
    DelayRun(seconds, [this, noon] {
      if (_data && !Contains(_data->TimerMap, noon.ToString(DateFormat))) Run(noon, true);
    });
  } else {
    engine::Log::Info("已过12点，直接执行");
    Run(noon, false);
  }
}

void RobotTask::Run(engine::DateTime now, bool isDelay) {
  if (!_data) return;
  int32_t day = DividendDay(now);
  engine::Log::Info("机器人任务开始执行，当前天数：" + std::to_string(day) + ",当前时间" +
                    now.ToString(TimeFormat));
  const BonusConfig* config = BonusData::ConfigOfDay(day);
  // A day without a row draws nobody, yet it is still listed as done below and not tried again.
  if (!config) engine::Log::Error("BonusTbl has no row for dividend day " + std::to_string(day));
  int32_t count = config ? config->newlyAddBonusPeopleCount : 0;

  std::vector<RobotData>& roster = _data->RobotKeyList;
  std::vector<size_t> chosen;
  // The run that finds the roster empty only fills it; nobody is chosen until a later run.
  if (roster.empty()) {
    const auto* robots = TableManager::GetTable<RobotTbl>();
    if (robots)
      for (size_t i = 0; i < std::min(MaxRoster, robots->list.size()); ++i)
        roster.emplace_back(robots->list[i]);
  } else {
    chosen = DrawRobots(roster, count, _data->BonusRandomSeed);
  }

  BonusData& pool = _data->BonusData;
  pool.RefreshBonusData(day);
  engine::Log::Info(
      FormatComposite("分红详情:昨日收益:{0},历史收益:{1},每栋楼收益:{2},全网总数:{3}, "
                      "今日产出:{4},今日待产出:{5},名单人数:{6}",
                      {pool.YesterdayIncome, pool.HistoryIncome, pool.OneBuildingYesterdayIncome,
                       pool.BonusBuildingNum, pool.TodayNewAddBonusBuildingNum,
                       pool.TodayCanAddBonusBuildingNum, pool.BonusPlayerInfos.size()}));

  for (size_t k = 0; k < chosen.size(); ++k) {
    // A copy, so the join time goes into the queue entry and not into the roster. For a noon run
    // the first robot gets 12:01:00 and the second 12:02:00.
    RobotData robot = roster[chosen[k]];
    robot.Parm = now.AddSeconds(60.0 * static_cast<double>(k + 1)).ToString(TimeFormat);
    _data->BonusRobotKeyList.push_back(robot);
    engine::Log::Info(FormatComposite("新增待分红机器人到玩家数据PlayerData中,{0},{1},{2}",
                                      {robot.Parm, robot.Id, robot.NickName}));
  }
  // Added before the save, so the date and the day's queued robots are stored together and a later
  // launch does not draw the day again.
  _data->TimerMap.push_back(now.ToString(DateFormat));
  if (DataManager* manager = DataManager::Instance()) manager->SavePublicData();
  if (BonusRobotTask* joins = BonusRobotTask::Instance()) joins->Generate(isDelay);
}

void RobotTask::DelayRun(int64_t seconds, std::function<void()> action) {
  StartRoutine(Utils::DelayInvokeRealSeconds(std::move(action), static_cast<double>(seconds)));
}

}  // namespace zorvik
