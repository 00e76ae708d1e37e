#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "game/features/progression/bonus_robot_task.h"
#include "game/features/progression/robot_task.h"
#include "game/rules/tables/bonus_tbl.h"
#include "game/rules/tables/robot_tbl.h"
#include "support/data_fixture.h"

using namespace zorvik;

namespace {

using engine::DateTime;

// A device whose dividend pool opened on 2024-05-10, with ten robots and a three-day table:
// day 2 draws 2 robots, day 3 draws 3, and every later day keeps the last row (3 robots).
class RobotTaskTest : public zorvik::testing::DataTest {
 protected:
  void LoadTables() override {
    std::string robots = "[";
    for (int id = 1; id <= 10; ++id)
      robots += std::string(id > 1 ? "," : "") + R"({"id":)" + std::to_string(id) +
                R"(,"nickName":"机器人)" + std::to_string(id) + R"(","photo":"icon_head_)" +
                std::to_string(id) + R"("})";
    content.Write("Config/Robot.json", robots + "]");
    content.Write("Config/Bonus.json",
                  R"([{"day":1,"dailyEachOneBonus":0.5,"newlyAddBonusPeopleCount":0,)"
                  R"("todayAdIncome":100,"totalAdIncome":100},)"
                  R"({"day":2,"dailyEachOneBonus":0.6,"newlyAddBonusPeopleCount":2,)"
                  R"("todayAdIncome":200,"totalAdIncome":300},)"
                  R"({"day":3,"dailyEachOneBonus":0.7,"newlyAddBonusPeopleCount":3,)"
                  R"("todayAdIncome":300,"totalAdIncome":600}])");
    DataTest::LoadTables();
  }

  void SetUp() override {
    DataTest::SetUp();
    sdk->BonusOpenTime = "2024-05-10";
  }

  // A launch of the game at `now`: the robot tasks of an earlier launch end with it.
  void LaunchAt(DateTime now) {
    if (_tasks) engine::Destroy(_tasks);
    engine.Step(0);
    engine::Clock::SetVirtual(now);
    _tasks = engine::GameObject::Create("tasks");
    _tasks->AddComponent<RobotTask>();
    _tasks->AddComponent<BonusRobotTask>();
    Launch();
  }

  PublicData& Data() { return *DataManager::Instance()->PublicData(); }
  std::vector<std::string> JoinedIds() {
    std::vector<std::string> ids;
    for (const RobotData& robot : Data().RobotKeyList)
      if (robot.Level == RobotData::JoinedLevel) ids.push_back(robot.Id);
    return ids;
  }
  std::vector<std::string> ShownTimes() {
    std::vector<std::string> times;
    for (const auto& info : Data().BonusData.BonusPlayerInfos) times.push_back(info.TimeStr);
    return times;
  }
  // Real time passes in frames of a quarter second; the game clock follows the game's time.
  void RunRealSeconds(double seconds) {
    engine.RunFrames(static_cast<int>(seconds * 4 + 0.5), 0.25);
  }

  static DateTime At(int day, int hour, int minute = 0) {
    return DateTime::FromParts(2024, 5, day, hour, minute, 0);
  }

  engine::GameObject* _tasks = nullptr;
};

TEST_F(RobotTaskTest, NothingRunsBeforeTheDayAfterTheOpening) {
  for (DateTime now : {At(8, 10), At(10, 0), At(10, 15)}) {
    SCOPED_TRACE(now.ToString());
    engine::LogCapture log;
    LaunchAt(now);
    EXPECT_TRUE(log.Contains("未开始，开始时间为：2024-05-10"));
    EXPECT_TRUE(Data().TimerMap.empty());
    EXPECT_TRUE(Data().RobotKeyList.empty());
    RunRealSeconds(120);
    EXPECT_FALSE(log.Contains("机器人任务开始执行"));
  }
}

TEST_F(RobotTaskTest, ThreeDaysLateBeforeNoonCatchesUpAndDrawsTodayAtNoonInRealTime) {
  engine::LogCapture log;
  LaunchAt(At(13, 10));
  // Day 1 only fills the roster; days 2 and 3 draw 2 and 3 robots, who join at once.
  EXPECT_EQ(Data().TimerMap, (std::vector<std::string>{"2024-05-10", "2024-05-11", "2024-05-12"}));
  EXPECT_EQ(Data().RobotKeyList.size(), 10u);
  EXPECT_EQ(JoinedIds().size(), 5u);
  EXPECT_TRUE(Data().BonusRobotKeyList.empty());
  EXPECT_GE(Data().BonusRandomSeed, 2020 + 5);  // one draw or more per robot drawn
  const BonusData& pool = Data().BonusData;
  EXPECT_EQ(pool.BonusBuildingNum, 5);
  EXPECT_EQ(pool.TodayNewAddBonusBuildingNum, 3);
  EXPECT_EQ(pool.TodayCanAddBonusBuildingNum, 3 * 100 - 5);
  EXPECT_FLOAT_EQ(pool.YesterdayIncome, 300);
  EXPECT_FLOAT_EQ(pool.OneBuildingYesterdayIncome, 0.7f);
  // Robots that join at once join latest first.
  EXPECT_EQ(ShownTimes(), (std::vector<std::string>{"12:03:00", "12:02:00", "12:01:00"}));
  EXPECT_TRUE(log.Contains("未到12点，倒计时,秒：7200"));

  // Noon of day 4, beyond the table: its last row draws 3 of the 5 robots left, one a minute.
  RobotTask::Instance()->StartTask();  // started again: today's draw still runs once
  RunRealSeconds(7200 - 1);
  EXPECT_EQ(Data().TimerMap.size(), 3u);
  RunRealSeconds(2);
  EXPECT_EQ(Data().TimerMap.back(), "2024-05-13");
  EXPECT_EQ(Data().TimerMap.size(), 4u);
  EXPECT_EQ(Data().BonusRobotKeyList.size(), 3u);
  EXPECT_TRUE(ShownTimes().empty());
  EXPECT_EQ(Data().BonusData.TodayCanAddBonusBuildingNum, 4 * 100 - 5);
  engine.TimeScale = 0;  // a paused game does not hold the robots back
  for (size_t joined = 1; joined <= 3; ++joined) {
    RunRealSeconds(60);
    EXPECT_EQ(Data().BonusRobotKeyList.size(), 3 - joined);
    EXPECT_EQ(JoinedIds().size(), 5 + joined);
  }
  EXPECT_EQ(ShownTimes(), (std::vector<std::string>{"12:01:00", "12:02:00", "12:03:00"}));
  EXPECT_EQ(Data().BonusData.BonusBuildingNum, 8);
  EXPECT_EQ(Data().BonusData.TodayNewAddBonusBuildingNum, 3);
}

TEST_F(RobotTaskTest, AfterNoonTodayRunsAtOnceAndTheSameSeedDrawsTheSameRobots) {
  LaunchAt(At(13, 10));
  RunRealSeconds(7200 + 4 * 60);
  std::vector<std::string> firstDevice = JoinedIds();
  std::vector<BonusData::BonusPlayerInfo> firstToday = Data().BonusData.BonusPlayerInfos;
  ASSERT_EQ(firstDevice.size(), 8u);

  // Another device, first launched the same day after noon, with the same starting seed.
  store = engine::SettingsStore::InMemory();
  engine::Prefs::Install(store.get());
  engine::LogCapture log;
  LaunchAt(At(13, 15));
  EXPECT_TRUE(log.Contains("已过12点，直接执行"));
  EXPECT_EQ(JoinedIds(), firstDevice);
  EXPECT_TRUE(Data().BonusRobotKeyList.empty());
  // The same joiners; joining at once, they are listed latest first.
  ASSERT_EQ(Data().BonusData.BonusPlayerInfos.size(), firstToday.size());
  for (size_t i = 0; i < firstToday.size(); ++i) {
    const auto& same = firstToday[firstToday.size() - 1 - i];
    EXPECT_EQ(Data().BonusData.BonusPlayerInfos[i].NickName, same.NickName);
    EXPECT_EQ(Data().BonusData.BonusPlayerInfos[i].TimeStr, same.TimeStr);
  }
  EXPECT_EQ(Data().TimerMap.back(), "2024-05-13");

  // A relaunch the same day finds today's draw done and draws nothing more.
  engine::LogCapture again;
  LaunchAt(At(13, 18));
  EXPECT_TRUE(again.Contains("今天的12点,2024-05-13已经执行了"));
  EXPECT_EQ(JoinedIds(), firstDevice);
  EXPECT_EQ(Data().TimerMap.size(), 4u);
}

TEST_F(RobotTaskTest, RobotsStillWaitingAtARelaunchJoinAtTheirTimesOnce) {
  LaunchAt(At(13, 11, 59));
  RunRealSeconds(60 + 90);  // noon, and the first robot of today at 12:01
  ASSERT_EQ(Data().BonusRobotKeyList.size(), 2u);
  ASSERT_EQ(Data().BonusData.BonusBuildingNum, 6);

  LaunchAt(engine::Clock::Now());  // the game is started again at 12:01:30
  EXPECT_EQ(Data().BonusRobotKeyList.size(), 2u);
  RunRealSeconds(29);
  EXPECT_EQ(Data().BonusRobotKeyList.size(), 2u);
  RunRealSeconds(62);
  EXPECT_TRUE(Data().BonusRobotKeyList.empty());
  EXPECT_EQ(Data().BonusData.BonusBuildingNum, 8);
  EXPECT_EQ(ShownTimes(), (std::vector<std::string>{"12:01:00", "12:02:00", "12:03:00"}));

  // A join scheduled twice still counts once.
  RobotData late = Data().RobotKeyList.front();
  late.Parm = "2024-05-13 12:05:00";
  BonusRobotTask::Instance()->ChangeBonusData(late, Data().BonusRobotKeyList);
  EXPECT_EQ(Data().BonusData.BonusBuildingNum, 8);
}

TEST_F(RobotTaskTest, MoreThanFiveRobotsJoiningAtOnceListTheLatestFive) {
  LaunchAt(At(10, 15));  // the opening date: no draw of its own
  Data().BonusData.TodayCanAddBonusBuildingNum = 100;
  for (int k = 1; k <= 7; ++k) {
    RobotData robot;
    robot.Id = "robot_" + std::to_string(k);
    robot.NickName = "机器人" + std::to_string(k);
    robot.Parm = "2024-05-10 12:0" + std::to_string(k) + ":00";
    Data().BonusRobotKeyList.push_back(robot);
  }
  BonusRobotTask::Instance()->Generate(false);
  EXPECT_TRUE(Data().BonusRobotKeyList.empty());
  EXPECT_EQ(Data().BonusData.BonusBuildingNum, 7);
  EXPECT_EQ(ShownTimes(),
            (std::vector<std::string>{"12:07:00", "12:06:00", "12:05:00", "12:04:00", "12:03:00"}));
}

TEST_F(RobotTaskTest, DividendDaysAndTheRowsOfDaysBeyondTheTable) {
  struct Case {
    DateTime at;
    int day;
  };
  for (const Case& c : {Case{At(10, 0), 1}, Case{DateTime::FromParts(2024, 5, 10, 23, 59, 59), 1},
                        Case{At(11, 0), 2}, Case{At(13, 10), 4}, Case{At(31, 12), 22}})
    EXPECT_EQ(RobotTask::DividendDay(c.at), c.day) << c.at.ToString();
  const auto* table = TableManager::GetTable<BonusTbl>();
  EXPECT_EQ(BonusData::ConfigOfDay(2), &table->list[1]);
  EXPECT_EQ(BonusData::ConfigOfDay(4), &table->list.back());
  EXPECT_EQ(BonusData::ConfigOfDay(400), &table->list.back());
  EXPECT_EQ(BonusData::ConfigOfDay(0), nullptr);

  sdk->BonusOpenTime = "2024/05/10";
  engine::LogCapture log;
  LaunchAt(At(13, 10));
  EXPECT_TRUE(log.Contains("BonusOpenTime must be a date"));
  EXPECT_TRUE(Data().TimerMap.empty());
}

TEST_F(RobotTaskTest, AClockYearsAheadCatchesUpOnlyTheLastYear) {
  LaunchAt(DateTime::FromParts(2060, 1, 1, 15, 0, 0));
  EXPECT_EQ(Data().TimerMap.size(), 366u + 1);
  EXPECT_EQ(Data().TimerMap.front(), "2058-12-31");
  EXPECT_EQ(Data().TimerMap.back(), "2060-01-01");
  // The first day run fills the roster; every robot has joined since.
  EXPECT_EQ(JoinedIds().size(), 10u);
}

TEST_F(RobotTaskTest, AnEmptyRobotTableDrawsNobody) {
  static_cast<RobotTbl&>(*TableManager::allDics()[RobotTbl::ClassName]).list.clear();
  LaunchAt(At(13, 15));
  EXPECT_EQ(Data().TimerMap.size(), 4u);
  EXPECT_TRUE(Data().RobotKeyList.empty());
  EXPECT_EQ(Data().BonusData.BonusBuildingNum, 0);
  EXPECT_FLOAT_EQ(Data().BonusData.YesterdayIncome, 300);
}

TEST_F(RobotTaskTest, TheOpeningDateIsAStoredSettingMadeOnTheFirstLaunch) {
  engine::Clock::SetVirtual(At(20, 9));
  EXPECT_EQ(SDKManager::StoredBonusOpenTime(), "2024-05-18");
  engine::Clock::SetVirtual(At(25, 9));
  EXPECT_EQ(SDKManager::StoredBonusOpenTime(), "2024-05-18");
  engine::Prefs::SetString(SDKManager::BonusOpenTimeSetting, "2024-01-01");
  EXPECT_EQ(SDKManager::StoredBonusOpenTime(), "2024-01-01");
}

TEST(BonusPool, JoinsAreCappedByTheDayAndOnlyFiveAreListed) {
  RobotData robot;
  robot.NickName = "机器人";
  robot.Photo = "icon_head_3";
  BonusData pool;
  pool.BonusBuildingNum = 198;
  pool.CalTodayCanAddBuildingNum(2);
  ASSERT_EQ(pool.TodayCanAddBonusBuildingNum, 2);
  for (int i = 0; i < 2; ++i)
    pool.AddNewBonusBuilding(robot, "2024-05-11 12:0" + std::to_string(i + 1) + ":00");
  // The day is full: a further robot leaves the counts and the list as they are.
  pool.AddNewBonusBuilding(robot, "2024-05-11 12:03:00");
  EXPECT_EQ(pool.BonusBuildingNum, 200);
  EXPECT_EQ(pool.TodayNewAddBonusBuildingNum, 2);
  EXPECT_EQ(pool.TodayCanAddBonusBuildingNum, 0);
  ASSERT_EQ(pool.BonusPlayerInfos.size(), 2u);
  EXPECT_EQ(pool.BonusPlayerInfos[1].TimeStr, "12:02:00");
  EXPECT_EQ(pool.BonusPlayerInfos[1].Photo, "icon_head_3");

  pool.CalTodayCanAddBuildingNum(3);
  for (int i = 0; i < 4; ++i) pool.AddNewBonusBuilding(robot, "2024-05-12 12:00:00");
  EXPECT_EQ(pool.BonusBuildingNum, 204);
  EXPECT_EQ(pool.BonusPlayerInfos.size(), BonusData::MaxPlayerInfos);
}

}  // namespace
