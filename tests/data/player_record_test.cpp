/*
 * Checks what a new player record contains and how a stored one is brought up to date when it is
 * loaded. Tests of the second kind take the record from UsedRecord, change the fields they care
 * about, store it and launch, then read the result from the loaded record. The updates are driven
 * by dates: daily counters, the sign-in cycle and the seven-day event each compare a stored date
 * with the fixture's Start. The goal tests add the case where the tables changed since the record
 * was saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "game/rules/activities/seven_goal_type.h"
#include "support/data_fixture.h"

using namespace zorvik;
using zorvik::engine::DateTime;

namespace {

// Matches the complete text: 32 lower-case hex digits, with no dashes or braces.
bool IsGuid(const std::string& text) {
  return std::regex_match(text, std::regex("[0-9a-f]{32}"));
}

int NumberAfter(const std::string& text, const std::string& prefix) {
  // rfind from position 0 can match at the very start alone, so this is a prefix test. It records
  // a failure but does not stop, and stoi then throws if no number follows.
  EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
  return std::stoi(text.substr(prefix.size()));
}

class PlayerRecordTest : public zorvik::testing::DataTest {};

TEST_F(PlayerRecordTest, NewPlayerStartsAsDescribed) {
  PlayerData& player = *Launch()->PlayerData();
  EXPECT_TRUE(player.IsNewPlayer);
  EXPECT_EQ(player.PlayerLevel, 1);
  EXPECT_EQ(player.Level, 1);
  EXPECT_EQ(player.GameLevel, 1);
  EXPECT_EQ(player.Exp, 0);
  int nick = NumberAfter(player.NickName, "游客");
  // In these three range checks the lower bound can occur and the upper bound cannot, so the head
  // icons run from 1 to 15.
  EXPECT_TRUE(nick >= 10000 && nick < 99999) << nick;
  int id = std::stoi(player.Id);
  EXPECT_TRUE(id >= 100000000 && id < 999999999) << id;
  int head = NumberAfter(player.HeadName, "icon_head_");
  EXPECT_TRUE(head >= 1 && head < 16) << head;
  EXPECT_EQ(player.Energy, 33);
  EXPECT_EQ(player.TodayEnergyCount, 44);
  EXPECT_EQ(player.LoginDateTime, "2024-03-10 10:00:00");
  EXPECT_TRUE(player.InGuide);
  EXPECT_EQ(player.GuideStep, 1);
  EXPECT_EQ(player.PigLevel, 1);
  EXPECT_EQ(player.PigExp, 0);
  EXPECT_EQ(player.Money, 0);
  EXPECT_FALSE(player.BindWeChat);
  EXPECT_TRUE(player.ItemDatas.empty());
  EXPECT_TRUE(player.BossRedPocketList.empty());
}

TEST_F(PlayerRecordTest, NamesComeFromTheSeededEngineRandom) {
  // The same seed before each creation replays the same draws, which makes the display names, ids
  // and icons equal. The GUIDs must still differ, since two players with one identity would be
  // mixed up.
  engine::Random::Seed(99);
  PlayerData first = PlayerData::CreatePlayerData();
  engine::Random::Seed(99);
  PlayerData second = PlayerData::CreatePlayerData();
  EXPECT_EQ(first.NickName, second.NickName);
  EXPECT_EQ(first.Id, second.Id);
  EXPECT_EQ(first.HeadName, second.HeadName);
  EXPECT_NE(first.GUID, second.GUID);  // identities come from the crypto source
}

TEST_F(PlayerRecordTest, HostIsToldARandomIdentityOtherThanTheStoredOne) {
  PlayerData player = PlayerData::CreatePlayerData();
  EXPECT_TRUE(IsGuid(player.GUID)) << player.GUID;  // no 64-character device identifier here
  // Creating the record makes the host call by itself. The call is searched for by name because
  // its place in the list is not part of the rule.
  auto registered = std::find_if(host.Calls.begin(), host.Calls.end(),
                                 [](const auto& call) { return call.first == "SDKRegister"; });
  ASSERT_NE(registered, host.Calls.end());
  ASSERT_EQ(registered->second.size(), 1u);
  // get_if gives null when the argument holds another type, so the next line reports a plain
  // failure where std::get would throw.
  const auto* guid = std::get_if<std::string>(&registered->second[0]);
  ASSERT_NE(guid, nullptr);
  EXPECT_TRUE(IsGuid(*guid)) << *guid;
  EXPECT_NE(*guid, player.GUID);
}

TEST_F(PlayerRecordTest, NewPlayerSubRecordsAreInitialised) {
  PlayerData& player = *Launch()->PlayerData();
  EXPECT_EQ(player.SignData.StartTime, "2024-03-10");
  EXPECT_TRUE(player.SignData.SignTimeList.empty());

  const SevenGoalData& seven = player.SevenGoalDatas;
  EXPECT_EQ(seven.StartTime, "2024-03-10");
  EXPECT_EQ(seven.LastDay, 1);
  EXPECT_FALSE(seven.IsEnd);
  ASSERT_EQ(seven.Goals.size(), 3u);
  // The first hero level counts once at creation on top of the level itself.
  EXPECT_EQ(seven.Goals[0].Type, SevenGoalType::MaxLevel);
  EXPECT_EQ(seven.Goals[0].CurrentProgress, 2);
  EXPECT_EQ(seven.Goals[0].Status, SevenGoalItemData::Reached);
  EXPECT_EQ(seven.Goals[1].CurrentProgress, 0);
  EXPECT_EQ(seven.Goals[2].Day, 3);
  // The same starting progress of 2 reaches the first goal but leaves this one open, because its
  // target is 5.
  EXPECT_EQ(seven.Goals[2].CurrentProgress, 2);
  EXPECT_EQ(seven.Goals[2].MaxProgress, 5);
  EXPECT_EQ(seven.Goals[2].Status, SevenGoalItemData::InProgress);
  ASSERT_EQ(seven.WithDraws.size(), 1u);
  EXPECT_EQ(seven.WithDraws[0].Id, 4);
  EXPECT_EQ(seven.WithDraws[0].Status, 0);

  EXPECT_EQ(player.WithDrawData.WithDrawLastSignTime, "0001-01-01 00:00:00");
  ASSERT_EQ(player.WithDrawData.NewPlayerDataList.size(), 2u);
  EXPECT_EQ(player.WithDrawData.NewPlayerDataList[0].id, 1);
  EXPECT_EQ(player.WithDrawData.NewPlayerDataList[1].id, 2);

  EXPECT_EQ(player.WinPhoneData.LastSignTime, "2024-03-09 10:00:00");
  EXPECT_EQ(player.WinPhoneData.CurrentRound, 1);
  EXPECT_EQ(player.RouletteData.LastResetHour, 0);
  EXPECT_EQ(player.OnlineRewardData.RewardedId, 0);
}

TEST_F(PlayerRecordTest, RouletteStartsInThePeriodOfTheDay) {
  // The hour is cut down to the start of its period: 0, 12 or 18. Hours on both sides of each
  // boundary are tried at minute 59, so 11:59 still belongs to 0 and 12:59 to 12, and a version
  // that rounded up would fail.
  for (auto [hour, period] : {std::pair{0, 0}, {11, 0}, {12, 12}, {17, 12}, {18, 18}, {23, 18}}) {
    engine::Clock::SetVirtual(DateTime::FromParts(2024, 3, 10, hour, 59, 0));
    EXPECT_EQ(PlayerData::CreatePlayerData().RouletteData.LastResetHour, period) << hour;
  }
}

TEST_F(PlayerRecordTest, NewPlayerOfferTopsUpOnlyAfterAnEntryIsTaken) {
  WithDrawData data;
  data.Init();
  // Two entries are on offer after Init. Taking one leaves a single open entry, so the refresh
  // appends id 3 and keeps the taken one in the list. The second refresh finds two open entries
  // again and adds nothing.
  data.NewPlayerDataList[0].Rewarded = true;
  data.RefreshNewPlayerDataList();
  ASSERT_EQ(data.NewPlayerDataList.size(), 3u);
  EXPECT_EQ(data.NewPlayerDataList[2].id, 3);
  data.RefreshNewPlayerDataList();
  EXPECT_EQ(data.NewPlayerDataList.size(), 3u);
}

// A stored record with some of today's counters used up, last refreshed at `login`.
PlayerData UsedRecord(const std::string& login) {
  PlayerData player = PlayerData::CreatePlayerData();
  player.LoginDateTime = login;
  player.TodayOnlineTime = 100;
  player.TotalOnlineTime = 500;
  player.FlyRedPocketTime = 30;
  player.FlyRedPocketDailyCount = 3;
  player.TodayEnergyCount = 5;
  // Online time first, then the id of the last reward taken.
  player.OnlineRewardData = {70, 2};
  player.SignData.OnlineRewardGet = {5, 10};
  player.SignData.OnlineTime = 90;
  // One daily task and one achievement, both rewarded, so a test can see that a new day resets the
  // first and leaves the second.
  player.TaskData.Tasks = {{"daily_1", 4, true}, {"achieve_1", 6, true}};
  // Keeps the offline energy refill out of these tests, which are about dates.
  player.EndTime = 0;
  return player;
}

// What counts is the calendar date and not the hours passed. 23:59:59 on the day before is about
// ten hours back and is a new day, while midnight today is ten hours back and is not. An empty
// login time is treated as a new day.
TEST_F(PlayerRecordTest, DailyCountersResetOnlyWhenTheDayChanged) {
  struct Case {
    std::string login;
    bool newDay;
  };
  for (const Case& c :
       {Case{"2024-03-10 00:00:00", false}, Case{"2024-03-10 09:59:00", false},
        Case{"2024-03-09 23:59:59", true}, Case{"2023-12-31 12:00:00", true}, Case{"", true}}) {
    StoreRecord(UsedRecord(c.login));
    PlayerData& player = *Launch()->PlayerData();
    // This clock starts again with each load, whatever the date, while the total online time below
    // is kept in both cases.
    EXPECT_EQ(player.FlyRedPocketTime, 0) << c.login;
    EXPECT_EQ(player.TotalOnlineTime, 500) << c.login;
    // The stored login time moves just when the day changes; a second launch on the same day
    // leaves the earlier time in place.
    EXPECT_EQ(player.LoginDateTime, c.newDay ? "2024-03-10 10:00:00" : c.login);
    EXPECT_EQ(player.TodayOnlineTime, c.newDay ? 0 : 100) << c.login;
    EXPECT_EQ(player.FlyRedPocketDailyCount, c.newDay ? 0 : 3) << c.login;
    EXPECT_EQ(player.TodayEnergyCount, c.newDay ? 44 : 5) << c.login;
    EXPECT_EQ(player.OnlineRewardData.RewardedId, c.newDay ? 0 : 2) << c.login;
    EXPECT_EQ(player.OnlineRewardData.OnlineTime, c.newDay ? 0 : 70) << c.login;
    EXPECT_EQ(player.SignData.OnlineRewardGet.empty(), c.newDay) << c.login;
    EXPECT_EQ(player.SignData.OnlineTime, c.newDay ? 0 : 90) << c.login;
    EXPECT_EQ(player.TaskData.Tasks[0].Count, c.newDay ? 0 : 4) << c.login;
    EXPECT_EQ(player.TaskData.Tasks[0].Rewarded, !c.newDay) << c.login;
    EXPECT_EQ(player.TaskData.Tasks[1].Count, 6) << c.login;  // achievements last
    EXPECT_TRUE(player.TaskData.Tasks[1].Rewarded) << c.login;
  }
}

TEST_F(PlayerRecordTest, SignCycleRollsOverOnItsEighthDay) {
  // The start date is day 1, so six days ago makes today day 7 and the cycle goes on. Seven days
  // ago makes it day 8, and the cycle starts again today with an empty sign list. A longer gap has
  // the same result.
  for (auto [daysAgo, rolled] : {std::pair{6, false}, {7, true}, {10, true}}) {
    PlayerData player = UsedRecord("2024-03-10 08:00:00");
    player.SignData.StartTime = Start.AddDays(-daysAgo).ToString("yyyy-MM-dd");
    player.SignData.SignTimeList = {player.SignData.StartTime};
    StoreRecord(player);
    const SignData& sign = Launch()->PlayerData()->SignData;
    EXPECT_EQ(sign.StartTime, rolled ? "2024-03-10" : player.SignData.StartTime) << daysAgo;
    EXPECT_EQ(sign.SignTimeList.empty(), rolled) << daysAgo;
    // The login is from today, so the daily reset stays out of it. Starting a new cycle must not
    // hand out again the online rewards already taken today.
    EXPECT_EQ(sign.OnlineRewardGet.size(), 2u) << daysAgo;  // not a new calendar day
  }
}

TEST_F(PlayerRecordTest, SevenDayEventEndsOnItsEighthDay) {
  // The day is the number of days since the start plus one, so six days ago gives 7. The -1 is
  // this test's own mark for an event that has ended, where LastDay is not checked.
  for (auto [daysAgo, day] : {std::pair{0, 1}, {6, 7}, {7, -1}}) {
    PlayerData player = UsedRecord("2024-03-10 08:00:00");
    player.SevenGoalDatas.StartTime = Start.AddDays(-daysAgo).ToString("yyyy-MM-dd");
    StoreRecord(player);
    const SevenGoalData& seven = Launch()->PlayerData()->SevenGoalDatas;
    EXPECT_EQ(seven.IsEnd, day == -1) << daysAgo;
    if (day != -1) {
      EXPECT_EQ(seven.LastDay, day) << daysAgo;
    }
  }
}

TEST_F(PlayerRecordTest, GoalAddedByATableUpdateIsReachedOnlyAtTheNextLoad) {
  PlayerData player = UsedRecord("2024-03-10 08:00:00");
  player.Level = 9;
  // Removing the third goal makes the record look as if it was saved before the table had that
  // row. The load then has to add it.
  player.SevenGoalDatas.Goals.erase(player.SevenGoalDatas.Goals.begin() + 2);
  StoreRecord(player);
  const SevenGoalItemData* goal = Launch()->PlayerData()->SevenGoalDatas.GetByDayType(2, 3);
  ASSERT_NE(goal, nullptr);
  // The level is 9, but progress stops at the goal's target of 5. The load that adds the goal
  // leaves its status in progress even though the target is met.
  EXPECT_EQ(goal->CurrentProgress, 5);
  EXPECT_EQ(goal->Status, SevenGoalItemData::InProgress);
  // Nothing is stored in between, so this launch reads the record the first one saved, and now the
  // status catches up.
  goal = Launch()->PlayerData()->SevenGoalDatas.GetByDayType(2, 3);
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->Status, SevenGoalItemData::Reached);
}

TEST_F(PlayerRecordTest, GoalsFollowTableChanges) {
  PlayerData player = UsedRecord("2024-03-10 08:00:00");
  auto& goals = player.SevenGoalDatas.Goals;
  // The values are day, type, progress, target and status. With the target raised from 1 to 2, a
  // goal that was reached but not claimed goes back to being in progress.
  goals[0] = {1, SevenGoalType::MaxLevel, 1, 1, SevenGoalItemData::Reached};  // target raised to 2
  goals[1] = {1, SevenGoalType::Ad, 0, 1, SevenGoalItemData::Claimed};        // claimed: pinned
  goals.push_back({2, SevenGoalType::Roulette, 1, 1, SevenGoalItemData::Reached});  // row gone
  StoreRecord(player);
  const SevenGoalData& seven = Launch()->PlayerData()->SevenGoalDatas;
  // Four goals were stored. The roulette goal has no row in the table any more and is dropped, so
  // the day 3 goal moves up to the third place.
  ASSERT_EQ(seven.Goals.size(), 3u);
  EXPECT_EQ(seven.Goals[0].MaxProgress, 2);
  EXPECT_EQ(seven.Goals[0].Status, SevenGoalItemData::InProgress);
  // The claimed goal shows a progress of 3 in place of the stored 0 and keeps its status, so a
  // changed target cannot make its reward claimable a second time.
  EXPECT_EQ(seven.Goals[1].CurrentProgress, 3);
  EXPECT_EQ(seven.Goals[1].Status, SevenGoalItemData::Claimed);
  EXPECT_EQ(seven.Goals[2].Day, 3);
}

TEST_F(PlayerRecordTest, MoneyRecordListKeepsTheNewestFifty) {
  PlayerData player = UsedRecord("2024-03-10 08:00:00");
  for (int i = 0; i < 60; ++i) player.WithDrawData.RedPocketRecordList.emplace_back(float(i), 4);
  StoreRecord(player);
  const auto& records = Launch()->PlayerData()->WithDrawData.RedPocketRecordList;
  ASSERT_EQ(records.size(), 50u);
  // New entries are added at the end, so trimming takes from the front: of the amounts 0 to 59 the
  // ten oldest go, and 10 to 59 remain.
  EXPECT_EQ(records.front().Rmb, 10);
  EXPECT_EQ(records.back().Rmb, 59);
  EXPECT_EQ(records.back().Time, "2024-03-10 10:00:00");
}

}  // namespace
