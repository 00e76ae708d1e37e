/*
 * Checks the seven-day sign-in cycle, the rewards for minutes played, and the separate chain of
 * online rewards. Reading the cycle day never changes the cycle: Check() starts a new one once its
 * seven days are over, and a launch has the same effect. SignData and OnlineRewardData each keep
 * their own play time, so claiming in the chain does not touch the sign-in minutes.
 */
#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "game/rules/tables/online_reward_tbl.h"

using namespace zorvik;

namespace {

class SignOnlineTest : public zorvik::testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    SetNow(2024, 3, 10, 9);
    player = Launch()->PlayerData();
  }
  SignData& Sign() { return player->SignData; }
  PlayerData* player = nullptr;
};

TEST_F(SignOnlineTest, CycleDayFollowsTheCalendar) {
  struct Case {
    int day, hour, minute, second;
    int cycleDay;
  };
  // The day is held between 1 and 7: it stays 7 after the cycle has run out, since no Check() runs
  // here, and is 1 when the clock stands before the start.
  for (auto [day, hour, minute, second, cycleDay] :
       {Case{10, 23, 59, 59, 1}, Case{11, 0, 0, 0, 2}, Case{14, 12, 0, 0, 5},
        Case{16, 23, 59, 59, 7}, Case{17, 0, 0, 0, 7}, Case{25, 8, 0, 0, 7},
        Case{9, 12, 0, 0, 1}}) {
    SetNow(2024, 3, day, hour, minute, second);
    EXPECT_EQ(Sign().GetCurDayNum(), cycleDay) << "March " << day;
  }
}

TEST_F(SignOnlineTest, EighthCalendarDayStartsANewCycle) {
  Sign().SignTimeList = {"2024-03-10", "2024-03-14"};
  Sign().OnlineRewardGet = {5};
  Sign().OnlineTime = 600;

  SetNow(2024, 3, 16, 23, 59, 59);
  Sign().Check();
  EXPECT_EQ(Sign().StartTime, "2024-03-10");
  EXPECT_EQ(Sign().SignTimeList.size(), 2u);

  // The seventh day lasts until midnight, so only now does the cycle restart. The restart clears
  // the signed days alone; claimed online rewards and play time stay as they were.
  SetNow(2024, 3, 17);
  Sign().Check();
  EXPECT_EQ(Sign().StartTime, "2024-03-17");
  EXPECT_TRUE(Sign().SignTimeList.empty());
  EXPECT_EQ(Sign().OnlineRewardGet, (std::vector<int32_t>{5}));
  EXPECT_FLOAT_EQ(Sign().OnlineTime, 600);
  EXPECT_EQ(Sign().GetCurDayNum(), 1);
}

TEST_F(SignOnlineTest, ACycleNeverRolledOverRestartsToday) {
  SetNow(2024, 3, 19, 15);
  Sign().Check();
  // The new cycle starts on the day of the check, not on March 17, when the old one ran out.
  EXPECT_EQ(Sign().StartTime, "2024-03-19");
  EXPECT_EQ(Sign().GetCurDayNum(), 1);
}

TEST_F(SignOnlineTest, OneSignPerCalendarDay) {
  EXPECT_FALSE(Sign().Signed());
  EXPECT_TRUE(SignData::IsCanSign(true, engine::Clock::Now(), *player));
  Sign().SignTimeList.push_back("2024-03-10");
  EXPECT_TRUE(Sign().Signed());

  engine::LogCapture log;
  // The first argument decides whether a refusal shows a toast; the answer is the same either way.
  // The log covers both calls, so the count of 1 belongs to the second.
  EXPECT_FALSE(SignData::IsCanSign(false, engine::Clock::Now(), *player));
  EXPECT_FALSE(log.Contains("toast:"));
  EXPECT_FALSE(SignData::IsCanSign(true, engine::Clock::Now(), *player));
  EXPECT_EQ(log.Count("toast:"), 1);

  SetNow(2024, 3, 11);
  EXPECT_TRUE(SignData::IsCanSign(true, engine::Clock::Now(), *player));
}

TEST_F(SignOnlineTest, OnlineRewardsUnlockByWholeMinutesPlayedToday) {
  ReplaceTable("SignOnlineReward", R"([{"min":5,"rewardType":1,"rewardCount":100},)"
                                   R"({"min":15,"rewardType":1,"rewardCount":150},)"
                                   R"({"min":30},{"min":60},{"min":90}])");
  // Time is kept in seconds and compared in whole minutes: 299 seconds are 4 minutes, 300 are the
  // 5 that the first row asks for.
  Sign().OnlineTime = 299;
  EXPECT_FALSE(Sign().IsCanOnline(0));
  EXPECT_FALSE(Sign().IsCanOnline());
  Sign().OnlineTime = 300;
  EXPECT_TRUE(Sign().IsCanOnline(0));
  EXPECT_FALSE(Sign().IsCanOnline(1));
  EXPECT_TRUE(Sign().IsCanOnline());
  // Claims are stored as the row's minutes, while IsCanOnline() takes the row's index, so the 5
  // here closes index 0.
  Sign().OnlineRewardGet = {5};
  EXPECT_FALSE(Sign().IsCanOnline(0));
  EXPECT_FALSE(Sign().IsCanOnline());

  // Every row counts, also those past the four shown.
  Sign().OnlineTime = 90 * 60;
  Sign().OnlineRewardGet = {5, 15, 30, 60};
  EXPECT_FALSE(Sign().IsCanOnline(3));
  // The 90-minute row at index 4 is still open, so the call without an index finds it. Index 5 is
  // past the last row and gives false.
  EXPECT_TRUE(Sign().IsCanOnline());
  EXPECT_FALSE(Sign().IsCanOnline(5));
}

TEST_F(SignOnlineTest, OnlineChainTimerRestartsOnEveryClaim) {
  OnlineRewardData& chain = player->OnlineRewardData;
  chain.UpdateTime(61);
  // A claim stores the reward id and sets the chain's timer to 0, so the 61 seconds are not
  // carried over to the next reward.
  chain.Reward(1);
  EXPECT_FLOAT_EQ(chain.OnlineTime, 0);
  EXPECT_EQ(chain.RewardedId, 1);
  chain.UpdateTime(5);
  Sign().UpdateTime(5);
  EXPECT_FLOAT_EQ(chain.OnlineTime, 5);
  EXPECT_FLOAT_EQ(Sign().OnlineTime, 5);
  chain.Reset();
  EXPECT_FLOAT_EQ(chain.OnlineTime, 0);
  EXPECT_EQ(chain.RewardedId, 0);
}

TEST_F(SignOnlineTest, NextRewardWalksTheChain) {
  const auto& chain = *TableManager::GetTable<OnlineRewardTbl>();
  // Id 0 stands for nothing claimed yet and leads to the first reward.
  ASSERT_NE(chain.NextReward(0), nullptr);
  EXPECT_EQ(chain.NextReward(0)->id, 1);
  ASSERT_NE(chain.NextReward(1), nullptr);
  EXPECT_EQ(chain.NextReward(1)->id, 2);
  int lastId = chain.list.back().id;
  EXPECT_EQ(chain.NextReward(lastId - 1)->id, lastId);
  EXPECT_EQ(chain.NextReward(lastId), nullptr);

  engine::LogCapture log;
  // Null has two causes, the end of the chain and an unknown id; the unknown id is also logged.
  EXPECT_EQ(chain.NextReward(999), nullptr);
  EXPECT_TRUE(log.Contains("999"));
}

TEST_F(SignOnlineTest, CycleRollsOverAtTheFirstLaunchOfItsEighthDay) {
  SetNow(2024, 3, 16, 20);
  DataManager* run = Launch();
  run->PlayerData()->SignData.SignTimeList = {"2024-03-16"};
  run->SavePlayerData();

  SetNow(2024, 3, 17, 0, 0, 1);
  // The launch on the eighth day rolls the cycle over by itself, so the sign of March 16 is gone
  // and signing is open at once.
  PlayerData& next = *Launch()->PlayerData();
  EXPECT_EQ(next.SignData.StartTime, "2024-03-17");
  EXPECT_TRUE(next.SignData.SignTimeList.empty());
  EXPECT_TRUE(SignData::IsCanSign(false, engine::Clock::Now(), next));
}

}  // namespace
