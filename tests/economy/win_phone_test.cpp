/*
 * Exercises a timed event in which sign-ins and turntable draws earn two kinds of chips, and the
 * hero level grants the draws. Small JSON tables replace the loaded ones, so that each test knows
 * its dates, caps and weights, and the player's record is changed directly through Data(). The
 * draw counts per slot tie the parts together: a play adds to them, the weighted draw leaves out
 * slots that are used up, and the round update reads them to decide whether to advance, then
 * clears them. Red points and the turntable also depend on the misc row, which is why the fixture
 * installs it before launching.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "economy_fixture.h"
#include "game/rules/tables/win_phone_misc_tbl.h"
#include "game/rules/tables/win_phone_notice_config_tbl.h"
#include "game/rules/tables/win_phone_turntable_rewards_tbl.h"

using namespace zorvik;

namespace {

using Reward = WinPhoneTurntableRewardsConfig;

class WinPhoneTest : public zorvik::testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The misc row comes before the launch, so that the player data is built with this schedule of
    // three sign-ins already loaded.
    SetMisc(R"("signPhoneChipStr":"10,8,6")");
    SetNow(2024, 3, 10, 10);
    player = Launch()->PlayerData();
  }
  // One misc row: open through March 2024, turntable plays from hero level 5, caps 50 and 30.
  static void SetMisc(const std::string& more) {
    // The text in `more` lands right after a comma, so it must hold at least one JSON member and
    // no closing brace. Each call replaces the whole table, including the sign-in schedule set
    // earlier.
    ReplaceTable("WinPhoneMisc",
                 R"([{"openFunction":true,"addTurnCountStartLevel":5,)"
                 R"("startTime":"2024-03-01 00:00:00","endTime":"2024-03-31 23:59:59",)"
                 R"("huaWeiChipMax":50,"RMBChipMax":30,)" +
                     more + "}]");
  }
  // The table is looked up on each call, so a test that has just used ReplaceTable reads the new
  // rows.
  static const WinPhoneMiscTbl& Misc() { return *TableManager::GetTable<WinPhoneMiscTbl>(); }
  static const WinPhoneTurntableRewardsTbl& Turntable() {
    return *TableManager::GetTable<WinPhoneTurntableRewardsTbl>();
  }
  // The reward always belongs to round 1; `index` is the slot under which a play is counted in
  // DrawCountList.
  static Reward MakeReward(int type, int count, int index = 0) {
    Reward reward;
    reward.round = 1;
    reward.rewardIndex = index;
    reward.rewardType = type;
    reward.count = count;
    return reward;
  }
  WinPhoneData& Data() { return player->WinPhoneData; }

  PlayerData* player = nullptr;
};

TEST_F(WinPhoneTest, PlaysGrowWithTheHighestHeroLevel) {
  // Level 5 grants the first play and each level after it one more, so level 7 gives 7 - 5 + 1 =
  // 3.
  EXPECT_EQ(Data().GetRemainPlayCount(4), 0);
  EXPECT_EQ(Data().GetRemainPlayCount(5), 1);
  EXPECT_EQ(Data().GetRemainPlayCount(7), 3);
  Data().PlayCount = 2;
  EXPECT_EQ(Data().GetRemainPlayCount(7), 1);
  // Level 5 grants one play and two are spent; the result stops at 0 instead of going to -1.
  EXPECT_EQ(Data().GetRemainPlayCount(5), 0);
}

TEST_F(WinPhoneTest, OneSignInPerCalendarDay) {
  EXPECT_TRUE(Data().HasRedPoint(1));  // a new record may sign at once
  Data().Sign(10);
  EXPECT_EQ(Data().HasSignCount, 1);
  EXPECT_EQ(Data().PhoneChipCount, 10);
  EXPECT_EQ(Data().LastSignTime, "2024-03-10 10:00:00");
  // At level 1 no play is granted, so the point depends on the sign-in alone. It stays off until
  // the last second of the date of signing.
  SetNow(2024, 3, 10, 23, 59, 59);
  EXPECT_FALSE(Data().HasRedPoint(1));
  EXPECT_TRUE(Data().HasRedPoint(5));  // a play is waiting
  SetNow(2024, 3, 11);
  EXPECT_TRUE(Data().HasRedPoint(1));
}

TEST_F(WinPhoneTest, TheRedPointLeadsToAPaidSignInOrAPlayWhileTheEventRuns) {
  struct Case {
    int month, day, signs, level;
    bool red;
  };
  for (auto [month, day, signs, level, red] : {
           Case{3, 10, 0, 1, true},   // today's sign-in
           Case{3, 10, 3, 1, false},  // the schedule of three sign-ins is used up
           Case{3, 10, 3, 5, true},   // a play waits
           Case{4, 1, 0, 7, false},   // after the event: nothing can be done
           Case{2, 28, 0, 7, false},  // before it
       }) {
    SetNow(2024, month, day, 10);
    // Each case starts from a fresh record, so neither sign-ins nor plays carry over from the case
    // before.
    Data().Init();
    // Only the count is set, with no sign-in made today, so in the second case nothing but the
    // used-up schedule can turn the point off.
    Data().HasSignCount = signs;
    EXPECT_EQ(Data().HasRedPoint(level), red)
        << month << "/" << day << " " << signs << " " << level;
  }
}

TEST_F(WinPhoneTest, ChipsStopAtNinetyNine) {
  // 95 + 10 would make 105, and the sign-in stops at 99.
  Data().PhoneChipCount = 95;
  Data().Sign(10);
  EXPECT_EQ(Data().PhoneChipCount, 99);
  // 90 + 20 is cut to 99 as well. That lies far above the cap of 30 in the misc row: the caps
  // steer which rewards can be drawn, while a play that is handed a reward stops only at 99.
  Data().RMBChipCount = 90;
  Data().DoPlay(MakeReward(WinPhoneMiscTbl::RMB_CHIP, 20, 2), *player);
  Data().DoPlay(MakeReward(WinPhoneMiscTbl::HUAWEI_CHIP, 5, 0), *player);
  // Money leaves both chip counts alone but still uses up a play and counts for its slot.
  Data().DoPlay(MakeReward(WinPhoneMiscTbl::MONEY, 100, 2), *player);
  EXPECT_EQ(Data().RMBChipCount, 99);
  EXPECT_EQ(Data().PhoneChipCount, 99);
  EXPECT_EQ(Data().PlayCount, 3);
  // The plays hit slots 2, 0 and 2, which gives one entry per slot in the order of first use: slot
  // 2 twice, slot 0 once.
  ASSERT_EQ(Data().DrawCountList.size(), 2u);
  EXPECT_EQ(Data().DrawCountList[0].Id, 2);
  EXPECT_EQ(Data().DrawCountList[0].Count, 2);
  EXPECT_EQ(Data().DrawCountList[1].Id, 0);
  EXPECT_EQ(Data().DrawCountList[1].Count, 1);
}

TEST_F(WinPhoneTest, RewardPoolRoundsEndAtTheLastRoundOfTheLoadedTable) {
  struct Case {
    std::string rows;
    int last;
  };
  // Each table stands alone: a table of five rounds loaded before leaves nothing behind.
  for (const Case& c : {
           // The last round is the highest round number, not the number of rows or the round of
           // the last row: 2, 5, 2 gives 5, and an empty table gives 0.
           Case{R"([{"round":1},{"round":2},{"round":3}])", 3},
           Case{R"([{"round":2},{"round":5},{"round":2}])", 5},
           Case{R"([{"round":1},{"round":2}])", 2},
           Case{"[]", 0},
       }) {
    SCOPED_TRACE(c.rows);
    ReplaceTable("WinPhoneTurntableRewards", c.rows);
    EXPECT_EQ(Turntable().MaxRound(), c.last);
    Data().Init();
    int advanced = 0;
    // The bound of 10 ends the loop even if the update never reports the last round; no table here
    // needs more than four advances.
    for (; advanced < 10; ++advanced) {
      // An entry is put in before each step, so that an empty list afterwards proves that the
      // advance cleared it.
      Data().DrawCountList = {{1, 1}};
      if (!Data().UpdateRewardPool()) break;
      EXPECT_TRUE(Data().DrawCountList.empty());
    }
    // The record starts in round 1, so a last round of 5 takes four advances, passing through
    // rounds 3 and 4 although they have no rows. With an empty table it stays in round 1.
    EXPECT_EQ(advanced, std::max(c.last - 1, 0));
    EXPECT_EQ(Data().CurrentRound, std::max(c.last, 1));
  }
}

TEST_F(WinPhoneTest, EventWindowIsOpenStrictlyInside) {
  struct Case {
    int day, hour, minute, second;
    bool open;
  };
  // Both ends are excluded: the exact start and end seconds are closed, one second further inside
  // is open.
  for (auto [day, hour, minute, second, open] :
       {Case{1, 0, 0, 0, false}, Case{1, 0, 0, 1, true}, Case{31, 23, 59, 58, true},
        Case{31, 23, 59, 59, false}}) {
    SetNow(2024, 3, day, hour, minute, second);
    EXPECT_EQ(Misc().IsOpen(), open) << day << " " << hour << ":" << minute << ":" << second;
  }
  // The clock goes back to the middle of the window, so that only the switched-off function can
  // close the event.
  SetNow(2024, 3, 10);
  ReplaceTable("WinPhoneMisc", R"([{"openFunction":false,"startTime":"2024-03-01 00:00:00",)"
                               R"("endTime":"2024-03-31 23:59:59"}])");
  EXPECT_FALSE(Misc().IsOpen());
  ReplaceTable("WinPhoneMisc", R"([{"openFunction":true,"startTime":"soon","endTime":"later"}])");
  // The capture has to exist before IsOpen() runs, or the message about the unreadable time would
  // be missed.
  engine::LogCapture log;
  EXPECT_FALSE(Misc().IsOpen());
  EXPECT_TRUE(log.Contains("startTime"));
  ReplaceTable("WinPhoneMisc", "[]");
  EXPECT_FALSE(Misc().IsOpen());
  // Without a misc row there is no start level, so level 50 gets no plays instead of the 46 that a
  // start level of 5 would give.
  EXPECT_EQ(Data().GetRemainPlayCount(50), 0);
}

TEST_F(WinPhoneTest, SignChipSchedule) {
  EXPECT_EQ(Misc().GetSignPhoneChipList(), (std::vector<int>{10, 8, 6}));
  EXPECT_EQ(Misc().GetSignPhoneCount(0), 0);
  // The count is the sum of the first entries: two sign-ins give 10 + 8 = 18, and asking for ten
  // stops at the whole schedule, 24.
  EXPECT_EQ(Misc().GetSignPhoneCount(2), 18);
  EXPECT_EQ(Misc().GetSignPhoneCount(10), 24);
  // An empty schedule gives an empty list, not a list with a zero in it.
  SetMisc(R"("signPhoneChipStr":"")");
  EXPECT_TRUE(Misc().GetSignPhoneChipList().empty());
  SetMisc(R"("signPhoneChipStr":"10, 8 ,6 ")");  // blanks around the entries are allowed
  EXPECT_EQ(Misc().GetSignPhoneChipList(), (std::vector<int>{10, 8, 6}));
}

TEST_F(WinPhoneTest, ChipCapsCountOnlyTurntableChips) {
  Data().Sign(10);
  Data().PhoneChipCount = 40;  // 10 signed, 30 won
  // Reaching the cap already counts as full: 30 won plus 20 is exactly 50, while 19 more makes 49
  // and still fits. Had the 10 signed chips counted, 19 would be refused too.
  EXPECT_TRUE(Turntable().ChipIsFull(MakeReward(WinPhoneMiscTbl::HUAWEI_CHIP, 20), Data()));
  EXPECT_FALSE(Turntable().ChipIsFull(MakeReward(WinPhoneMiscTbl::HUAWEI_CHIP, 19), Data()));
  Data().RMBChipCount = 25;
  // The same edge for the other chip: 25 + 5 meets its cap of 30, 25 + 4 does not.
  EXPECT_TRUE(Turntable().ChipIsFull(MakeReward(WinPhoneMiscTbl::RMB_CHIP, 5), Data()));
  EXPECT_FALSE(Turntable().ChipIsFull(MakeReward(WinPhoneMiscTbl::RMB_CHIP, 4), Data()));
  EXPECT_FALSE(Turntable().ChipIsFull(MakeReward(WinPhoneMiscTbl::MONEY, 1000), Data()));
}

TEST_F(WinPhoneTest, WeightedDrawGivesTheFirstRowOneValueMore) {
  ReplaceTable("WinPhoneTurntableRewards",
               R"([{"round":1,"rewardIndex":0,"rewardType":3,"count":1,"weight":10,)"
               R"("maxDrawCount":-1},{"round":1,"rewardIndex":1,"rewardType":3,"count":2,)"
               R"("weight":20,"maxDrawCount":-1},{"round":2,"rewardIndex":0,"rewardType":3,)"
               R"("count":3,"weight":50,"maxDrawCount":-1}])");
  constexpr int Draws = 31000;
  int first = 0;
  for (int i = 0; i < Draws; ++i) {
    const Reward* reward = Turntable().RandomTurntableReward(Data());
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->round, 1);
    first += reward->rewardIndex == 0;
  }
  // Weights 10 and 20 behave like 31 equally likely values, 11 for the first row and 20 for the
  // second. That is about 0.355 against 0.333 for plain weights, and the tolerance of 0.01 is
  // narrow enough to tell them apart.
  EXPECT_NEAR(first / double(Draws), 11.0 / 31, 0.01);
}

TEST_F(WinPhoneTest, ExcludedRowsAreNeverDrawn) {
  // Slot 1 has weight 0 and takes slot 0's place; slot 2 is never drawn; slot 3 is used up;
  // slot 4 would reach the phone-chip cap.
  ReplaceTable("WinPhoneTurntableRewards",
               R"([{"round":1,"rewardIndex":0,"rewardType":3,"weight":10,"maxDrawCount":-1},)"
               R"({"round":1,"rewardIndex":1,"rewardType":3,"weight":0,"maxDrawCount":-1},)"
               R"({"round":1,"rewardIndex":2,"rewardType":3,"weight":50,"maxDrawCount":0},)"
               R"({"round":1,"rewardIndex":3,"rewardType":2,"count":1,"weight":50,)"
               R"("maxDrawCount":1},)"
               R"({"round":1,"rewardIndex":4,"rewardType":1,"count":60,"weight":50,)"
               R"("maxDrawCount":-1}])");
  // Slot 3 allows one draw and has had it. Slot 4 would add 60 chips to none won, past the cap of
  // 50. Slots 0 and 1 are left, both ending at a running sum of 10, where the later row wins.
  Data().DrawCountList = {{3, 1}};
  for (int i = 0; i < 200; ++i) {
    const Reward* reward = Turntable().RandomTurntableReward(Data());
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->rewardIndex, 1);
  }
  // The table has no rows for round 2, so the draw gives null and callers must check for it.
  Data().CurrentRound = 2;
  EXPECT_EQ(Turntable().RandomTurntableReward(Data()), nullptr);
}

TEST_F(WinPhoneTest, RoundAdvancesWhenItsLimitedRewardsAreUsedUp) {
  ReplaceTable("WinPhoneTurntableRewards",
               R"([{"round":1,"rewardIndex":0,"rewardType":3,"weight":1,"maxDrawCount":1},)"
               R"({"round":1,"rewardIndex":1,"rewardType":3,"weight":1,"maxDrawCount":2},)"
               R"({"round":1,"rewardIndex":2,"rewardType":3,"weight":1,"maxDrawCount":-1},)"
               R"({"round":1,"rewardIndex":3,"rewardType":3,"weight":1,"maxDrawCount":0},)"
               R"({"round":1,"rewardIndex":4,"rewardType":1,"count":99,"weight":1,)"
               R"("maxDrawCount":1},)"
               R"({"round":2,"rewardIndex":0,"rewardType":3,"weight":1,"maxDrawCount":1}])");
  EXPECT_FALSE(Turntable().UpdateTurntableRewardPoolRound(Data()));  // nothing drawn yet
  // Slot 1 allows two draws, so the third step uses up both limited rewards; the round still holds
  // because the unlimited slot 2 has not been drawn.
  for (int index : {0, 1, 1}) {
    Data().ChangeWinPhoneDrawCount(index, 1);
    EXPECT_FALSE(Turntable().UpdateTurntableRewardPoolRound(Data()));
    EXPECT_EQ(Data().CurrentRound, 1);
  }
  // The unlimited row is used up once drawn; the chip-full and never-drawn rows do not count.
  Data().ChangeWinPhoneDrawCount(2, 1);
  EXPECT_TRUE(Turntable().UpdateTurntableRewardPoolRound(Data()));
  EXPECT_EQ(Data().CurrentRound, 2);
  // Counts are kept by slot alone, and round 2 uses slot 0 again, so a count left over from round
  // 1 would mark its reward as already drawn.
  EXPECT_TRUE(Data().DrawCountList.empty());
}

TEST_F(WinPhoneTest, RoundMapGroupsRowsAndARecordPastTheLastRoundGoesOnInIt) {
  ReplaceTable("WinPhoneTurntableRewards",
               R"([{"round":2,"rewardIndex":0},{"round":1,"rewardIndex":0},)"
               R"({"round":2,"rewardIndex":1}])");
  const auto& rounds = Turntable().GetTurntableRewardsMap();
  ASSERT_EQ(rounds.size(), 2u);
  ASSERT_EQ(rounds.at(2).size(), 2u);
  // The rows of round 2 stay in table order although a row of round 1 lies between them.
  EXPECT_EQ(rounds.at(2)[1]->rewardIndex, 1);
  // Saved while a table of more rounds was loaded.
  Data().CurrentRound = 4;
  Data().DrawCountList = {{0, 1}};
  // Round 4 does not exist here, so the record is pulled back to round 2 with its counts cleared;
  // the second call then reports no further change.
  EXPECT_TRUE(Turntable().UpdateTurntableRewardPoolRound(Data()));
  EXPECT_EQ(Data().CurrentRound, 2);
  EXPECT_TRUE(Data().DrawCountList.empty());
  EXPECT_FALSE(Turntable().UpdateTurntableRewardPoolRound(Data()));
}

TEST_F(WinPhoneTest, NoticeByRunningSumOfProb) {
  ReplaceTable("WinPhoneNoticeConfig", R"([{"id":1,"desc":"a","prob":30},)"
                                       R"({"id":2,"desc":"b","prob":30},)"
                                       R"({"id":3,"desc":"c","prob":5}])");
  const auto& notices = *TableManager::GetTable<WinPhoneNoticeConfigTbl>();
  struct Case {
    int pro, id;
  };
  // The running sums are 30, 60 and 65, and the first sum not below the value picks the row: 30
  // still gives row 1, 31 gives row 2. A value past the total, such as 66, falls back to the first
  // row.
  for (auto [pro, id] :
       {Case{0, 1}, Case{30, 1}, Case{31, 2}, Case{60, 2}, Case{61, 3}, Case{65, 3}, Case{66, 1}})
    EXPECT_EQ(notices.GetNoticeConfigByPro(pro)->id, id) << pro;
}

TEST_F(WinPhoneTest, NoticesNameRobotsAndLastAMinute) {
  // The first nickname has nine characters and is shown with seven; the second robot's name must
  // not turn up in any line.
  ReplaceTable("WinPhoneRobotConfig", R"([{"id":"r1","nickName":"一二三四五六七八九"},)"
                                      R"({"id":"r2","nickName":"never"}])");
  ReplaceTable("WinPhoneNoticeConfig", R"([{"id":1,"desc":"恭喜{0}抽中","prob":1},)"
                                       R"({"id":2,"desc":"{0} won","prob":3}])");
  const auto& notices = *TableManager::GetTable<WinPhoneNoticeConfigTbl>();
  SetNow(2024, 3, 10, 10, 0, 5);
  auto lines = notices.GetWinPhoneNotices();
  ASSERT_EQ(lines.size(), 17u);
  for (const auto& line : lines)
    EXPECT_TRUE(line == "恭喜一二三四五六七抽中" || line == "一二三四五六七 won") << line;
  SetNow(2024, 3, 10, 10, 0, 59);
  // The lines are picked at random yet stay the same from second 5 to second 59 of one minute, so
  // repeated calls within it do not make them jump.
  EXPECT_EQ(notices.GetWinPhoneNotices(), lines);

  // Every notice kind shows up over a few minutes.
  std::set<std::string> kinds;
  // Each minute brings a new pick; 29 minutes of 17 lines give 493 chances to meet both texts, and
  // the set keeps each distinct text once.
  for (int minute = 1; minute < 30; ++minute) {
    SetNow(2024, 3, 10, 10, minute);
    for (const auto& line : notices.GetWinPhoneNotices()) kinds.insert(line);
  }
  EXPECT_EQ(kinds.size(), 2u);
}

}  // namespace
