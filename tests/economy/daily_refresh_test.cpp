/*
 * Checks which parts of the player record a launch resets and which it keeps. Tests set the
 * virtual clock, launch, fill the record through Play, save it, move the clock and launch again,
 * comparing the loaded record with what was left. The reset depends on the calendar date of the
 * stored login time and happens at launch, not while the game runs. The last test instead runs
 * frames within one launch to check the clocks that count play time.
 */
#include <gtest/gtest.h>

#include "economy_fixture.h"

using namespace zorvik;

namespace {

class DailyRefreshTest : public zorvik::testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The tasks differ only in id and tabType, so the same kills count for both and only the tab
    // decides which one a new day clears.
    ReplaceTable("Task", R"([{"taskId":"daily","tabType":1,"taskType":6,"needCount":50},)"
                         R"({"taskId":"achieve","tabType":2,"taskType":6,"needCount":50}])");
    // Unlike the 2 that Play leaves, 44 can only come from the daily refill.
    SetConfig({{"EnergyDailyCount", "44"}});
  }

  // A day's worth of daily state, as play leaves it.
  static void Play(PlayerData& player) {
    // Seven of the 50 needed kills: the count is unfinished, so the rewarded flag is set by hand
    // to have something to reset.
    player.TaskData.AddTaskCount(ETaskType::KillEnemy, 7);
    player.TaskData.GetTask("daily").Rewarded = true;
    player.TodayOnlineTime = 900;
    player.OnlineRewardData.Reward(3);
    player.OnlineRewardData.OnlineTime = 40;
    player.SignData.OnlineRewardGet = {5, 15};
    player.SignData.OnlineTime = 1000;
    player.TodayEnergyCount = 2;
    player.FlyRedPocketDailyCount = 6;
    player.FlyRedPocketTime = 33;
  }
};

TEST_F(DailyRefreshTest, SameDayLaunchKeepsTheDay) {
  SetNow(2024, 3, 10, 8, 0);
  DataManager* run = Launch();
  Play(*run->PlayerData());
  // Play changes the record only in memory, so it must be saved for the next launch to find it.
  run->SavePlayerData();

  // Almost sixteen hours later but still the same date, so the login time stays that of the first
  // launch.
  SetNow(2024, 3, 10, 23, 59, 59);
  PlayerData& player = *Launch()->PlayerData();
  EXPECT_EQ(player.LoginDateTime, "2024-03-10 08:00:00");
  EXPECT_FLOAT_EQ(player.TodayOnlineTime, 900);
  EXPECT_EQ(player.TaskData.GetTask("daily").Count, 7);
  EXPECT_TRUE(player.TaskData.GetTask("daily").Rewarded);
  EXPECT_EQ(player.OnlineRewardData.RewardedId, 3);
  EXPECT_EQ(player.SignData.OnlineRewardGet, (std::vector<int32_t>{5, 15}));
  EXPECT_EQ(player.TodayEnergyCount, 2);
  EXPECT_EQ(player.FlyRedPocketDailyCount, 6);
  EXPECT_FLOAT_EQ(player.FlyRedPocketTime, 0);  // restarts on every launch
}

TEST_F(DailyRefreshTest, FirstLaunchAfterMidnightResetsTheDay) {
  SetNow(2024, 3, 10, 23, 59, 30);
  DataManager* manager = Launch();
  Play(*manager->PlayerData());
  // Still playing past midnight: the old day goes on until the next launch.
  engine.RunSeconds(60);
  EXPECT_EQ(manager->PlayerData()->LoginDateTime, "2024-03-10 23:59:30");
  EXPECT_EQ(manager->PlayerData()->TodayEnergyCount, 2);
  manager->SavePlayerData();

  // Only five and a half minutes after the first login, so it is the change of date that starts a
  // new day, not 24 hours passing.
  SetNow(2024, 3, 11, 0, 5);
  PlayerData& player = *Launch()->PlayerData();
  EXPECT_EQ(player.LoginDateTime, "2024-03-11 00:05:00");
  EXPECT_FLOAT_EQ(player.TodayOnlineTime, 0);
  EXPECT_EQ(player.TaskData.GetTask("daily").Count, 0);
  EXPECT_FALSE(player.TaskData.GetTask("daily").Rewarded);
  // The achievement keeps the seven kills that the daily task has just lost.
  EXPECT_EQ(player.TaskData.GetTask("achieve").Count, 7);
  EXPECT_EQ(player.OnlineRewardData.RewardedId, 0);
  EXPECT_FLOAT_EQ(player.OnlineRewardData.OnlineTime, 0);
  EXPECT_TRUE(player.SignData.OnlineRewardGet.empty());
  EXPECT_FLOAT_EQ(player.SignData.OnlineTime, 0);
  EXPECT_EQ(player.TodayEnergyCount, 44);
  EXPECT_EQ(player.FlyRedPocketDailyCount, 0);
  EXPECT_GT(player.TotalOnlineTime, 0);  // not a daily field

  // The reset reached storage with the load's save.
  EXPECT_EQ(Launch()->PlayerData()->TodayEnergyCount, 44);
}

TEST_F(DailyRefreshTest, UnreadableLoginTimeCountsAsANewDay) {
  DataManager* run = Launch();
  Play(*run->PlayerData());
  // The clock does not move between the two launches, so only the unreadable text can cause the
  // reset.
  run->PlayerData()->LoginDateTime = "yesterday";
  run->SavePlayerData();
  PlayerData& player = *Launch()->PlayerData();
  EXPECT_EQ(player.LoginDateTime, "2024-03-10 10:00:00");
  EXPECT_EQ(player.TodayEnergyCount, 44);
}

TEST_F(DailyRefreshTest, LaunchTrimsMoneyRecordsAndRollsTheActivitiesOn) {
  SetNow(2024, 3, 10, 9);
  DataManager* run = Launch();
  // Amounts run from 0 to 59. Trimming to 50 drops the ten oldest, which leaves 10 at the front.
  for (int i = 0; i < 60; ++i) run->PlayerData()->WithDrawData.AddRedPocketRecord(float(i), 4);
  run->PlayerData()->SignData.SignTimeList = {"2024-03-10"};
  run->SavePlayerData();

  SetNow(2024, 3, 17, 9);  // the eighth calendar day of both seven-day cycles
  PlayerData& player = *Launch()->PlayerData();
  ASSERT_EQ(player.WithDrawData.RedPocketRecordList.size(), 50u);
  EXPECT_FLOAT_EQ(player.WithDrawData.RedPocketRecordList.front().Rmb, 10);
  // The sign-in cycle starts over from today with no days signed, while the seven-day goals end
  // for good and stay ended on a further launch.
  EXPECT_EQ(player.SignData.StartTime, "2024-03-17");
  EXPECT_TRUE(player.SignData.SignTimeList.empty());
  EXPECT_TRUE(player.SevenGoalDatas.IsEnd);
  EXPECT_TRUE(Launch()->PlayerData()->SevenGoalDatas.IsEnd);
}

TEST_F(DailyRefreshTest, EveryFrameAdvancesThePlayClocks) {
  PlayerData& player = *Launch()->PlayerData();
  // Shorter than the 1.5 seconds run below, so the countdown expires with about half a second
  // left.
  player.DailyFLBtnCountDown = 1.0f;
  engine.RunFrames(90, 1.0 / 60);  // one and a half seconds
  EXPECT_NEAR(player.TodayOnlineTime, 1.5, 1e-3);
  EXPECT_NEAR(player.TotalOnlineTime, 1.5, 1e-3);
  EXPECT_NEAR(player.OnlineRewardData.OnlineTime, 1.5, 1e-3);
  EXPECT_NEAR(player.SignData.OnlineTime, 1.5, 1e-3);
  EXPECT_NEAR(player.FlyRedPocketTime, 1.5, 1e-3);
  // The cool-down stops at its first step at or below zero.
  EXPECT_LE(player.DailyFLBtnCountDown, 0);
  // One frame is the furthest it may overshoot; a countdown that kept running would be near -0.5.
  // The extra 1e-4 allows for float rounding.
  EXPECT_GT(player.DailyFLBtnCountDown, -1.0f / 60 - 1e-4);
}

}  // namespace
