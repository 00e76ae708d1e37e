/*
 * Tests the phone event from its page down to its draw rules: daily sign-ins paid in chips after a
 * video, turntable plays earned by hero level, the closing of the event window, and the page's
 * scroll and marquee. The view tests open the page, tap or call its action, finish or refuse the
 * video, and then compare the player's record with what is shown. The record changes as soon as
 * the video ends, while the award view of a play waits for the running light, so tests must run
 * the clock before looking for it. The seeded test leaves the view out and draws from the reward
 * table directly on local records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/random.h"
#include "event_view_fixture.h"
#include "game/features/activities/win_phone_view.h"
#include "game/features/pages/reward_view.h"
#include "game/rules/activities/seven_goal_type.h"
#include "game/rules/tables/win_phone_misc_tbl.h"
#include "game/rules/tables/win_phone_turntable_rewards_tbl.h"

using namespace zorvik;

namespace {

using Reward = WinPhoneTurntableRewardsConfig;

// Builds one table row as JSON. Type 1 pays phone chips, 2 money chips and 3 money; a maxDraws of
// -1 sets no limit and 0 keeps the row from being drawn.
std::string Row(int round, int index, int type, int count, int weight, int maxDraws) {
  return R"({"round":)" + std::to_string(round) + R"(,"rewardIndex":)" + std::to_string(index) +
         R"(,"rewardType":)" + std::to_string(type) + R"(,"rewardName":"r)" +
         std::to_string(index) + R"(","count":)" + std::to_string(count) + R"(,"weight":)" +
         std::to_string(weight) + R"(,"maxDrawCount":)" + std::to_string(maxDraws) + "}";
}
// Eight rows of a round; the rows not given are never drawn.
std::string Round(int round, std::map<int, std::string> given) {
  // Rows are joined by commas without one at the end, so a caller putting rounds together adds the
  // comma between them. The fillers have a maxDraws of 0 as well as a weight of 0, since weight 0
  // alone does not keep a row out of the draw.
  std::string rows;
  for (int index = 0; index < 8; ++index)
    rows +=
        (index ? "," : "") + (given.count(index) ? given[index] : Row(round, index, 3, 1, 0, 0));
  return rows;
}

class WinPhone : public zorvik::testing::EventViewTest {
 protected:
  void SetUp() override {
    EventViewTest::SetUp();
    // Open through May 2024, plays from hero level 5, turntable caps of 20 phone chips and 30
    // money chips, three sign-in days.
    ReplaceTable("WinPhoneMisc",
                 R"([{"openFunction":true,"addTurnCountStartLevel":5,)"
                 R"("startTime":"2024-05-01 00:00:00","endTime":"2024-05-31 23:59:59",)"
                 R"("huaWeiChipMax":20,"RMBChipMax":30,"signPhoneChipStr":"10,8,6"}])");
    ReplaceTable("WinPhoneNoticeConfig", R"([{"id":1,"desc":"恭喜{0}抽中手机碎片","prob":30},)"
                                         R"({"id":2,"desc":"恭喜{0}兑换了手机","prob":10}])");
    ReplaceTable("WinPhoneRobotConfig",
                 R"([{"id":"1","nickName":"小明"},{"id":"2","nickName":"很长很长的一个名字啊"},)"
                 R"({"id":"3","nickName":"从不出现"}])");
    // Round 1 pays only money chips on slot 5; round 2 money on slot 2.
    ReplaceTable("WinPhoneTurntableRewards", "[" + Round(1, {{5, Row(1, 5, 2, 25, 10, 1)}}) + "," +
                                                 Round(2, {{2, Row(2, 2, 3, 30, 10, -1)}}) + "]");
    StartDefended(1);
    // The event record is started again once the replaced tables are in place, so each test begins
    // in round 1 with no chips, sign-ins or plays.
    Data() = WinPhoneData();
    Data().Init();
    UIManager::Instance()->ReturnHome();
  }
  WinPhoneData& Data() { return Player().WinPhoneData; }
  WinPhoneView* View() { return Current<WinPhoneView>(); }
  void SetNow(int day, int hour = 9) {
    engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 5, day, hour, 0, 0));
    // The day is entered as signed so that the daily sign-in view does not open over the main page
    // and take the taps.
    Player().SignData.SignTimeList.push_back(engine::Clock::Now().ToString("yyyy-MM-dd"));
  }
  // Which sign-in days show as signed: v, unsigned: ., hidden: -.
  std::string SignMarks() {
    // The page has four day items but the schedule "10,8,6" has three days, so the last one is
    // hidden and a fresh record reads "...-".
    std::string marks;
    for (int day = 1; day <= 4; ++day) {
      std::string item = "ui_winPhone//Day" + std::to_string(day);
      marks += !ShownAt(item) ? '-' : ShownAt(item + "/Signed") ? 'v' : '.';
    }
    return marks;
  }
  // The slot whose light is on, or -1.
  int LitSlot() {
    for (int slot = 0; slot < 8; ++slot)
      if (ShownAt("ui_winPhone//Slot" + std::to_string(slot) + "/Occlude")) return slot;
    return -1;
  }
};

TEST_F(WinPhone, OneSignInADayAfterAVideoFollowingTheSchedule) {
  SetNow(6);
  Open("ui_winPhone");
  EXPECT_TRUE(Enabled("ui_winPhone//signBtn"));
  EXPECT_EQ(SignMarks(), "...-");
  EXPECT_EQ(TextAt("ui_winPhone//Day2/Day"), "第2天");
  EXPECT_EQ(TextAt("ui_winPhone//Day2/RewardName"), "碎片×8");
  EXPECT_EQ(TextAt("ui_winPhone//PhoneCard/Count"), "0/100");
  EXPECT_NEAR(SliderAt("ui_winPhone//PhoneCard/Bar"), 0, 1e-6);
  // The goal's count is taken beforehand, so the check below asks for one more and not for a fixed
  // number.
  int goals = Player().SevenGoalDatas.GetTaskProgress(SevenGoalType::WinPhoneSign, 1);

  ASSERT_TRUE(TapPath("ui_winPhone//signBtn"));
  EXPECT_EQ(host.CallsTo("playVideoAd").back().Args.at(0), engine::HostValue(int64_t{6}));
  RefuseVideo();
  // A refused video must not use up the day's sign-in; the same button works again after the
  // cool-down.
  EXPECT_EQ(Data().HasSignCount, 0);
  AfterVideoCoolDown();
  ASSERT_TRUE(TapPath("ui_winPhone//signBtn"));
  WatchVideo();
  auto* reward = Current<RewardView>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->Type(), ERewardType::WinPhone_PhoneChip);
  EXPECT_EQ(reward->Amount(), 10);
  EXPECT_TRUE(reward->PaidByVideo());
  EXPECT_EQ(StoredRecord()->WinPhoneData.PhoneChipCount, 10);
  EXPECT_EQ(Data().HasSignCount, 1);
  EXPECT_EQ(Player().SevenGoalDatas.GetTaskProgress(SevenGoalType::WinPhoneSign, 1), goals + 1);

  UIManager::Instance()->CloseUI();
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(SignMarks(), "v..-");
  EXPECT_FALSE(Enabled("ui_winPhone//signBtn"));
  EXPECT_EQ(TextAt("ui_winPhone//PhoneCard/Count"), "10/100");
  EXPECT_NEAR(SliderAt("ui_winPhone//PhoneCard/Bar"), 0.1f, 1e-6);
  {
    engine::LogCapture log;
    // The button is disabled after signing, so the method is called directly. The count of two
    // videos is the refused one and the watched one: a second sign-in is turned down before a
    // third is asked for.
    View()->Sign();
    EXPECT_TRUE(log.Contains(Toast("winPhoneSigned")));
    EXPECT_EQ(host.CountOf("playVideoAd"), 2);
  }

  SetNow(7);
  AfterVideoCoolDown();
  Open("ui_winPhone");
  ASSERT_TRUE(TapPath("ui_winPhone//signBtn"));
  WatchVideo();
  // The second scheduled day pays 8 on top of the first day's 10.
  EXPECT_EQ(Data().PhoneChipCount, 18);

  // Past the schedule the video pays nothing.
  Data().HasSignCount = 3;
  SetNow(8);
  AfterVideoCoolDown();
  Open("ui_winPhone");
  engine::LogCapture log;
  ASSERT_TRUE(TapPath("ui_winPhone//signBtn"));
  WatchVideo();
  EXPECT_TRUE(log.Contains(Toast("winPhoneSigned")));
  EXPECT_EQ(Data().PhoneChipCount, 18);
  EXPECT_EQ(Data().HasSignCount, 3);
}

TEST_F(WinPhone, HeroLevelsUnlockPlaysAndTheLightRunsToTheDrawnSlot) {
  SetNow(6);
  // Plays left are the levels reached from 5 on, less the plays made. Level 4 gives none, level 6
  // gives two (for 5 and 6), and level 7 after two plays gives one.
  Player().Level = 4;
  Open("ui_winPhone");
  EXPECT_EQ(TextAt("ui_winPhone//TurnCount"), "剩余抽奖次数：0");
  EXPECT_EQ(TextAt("ui_winPhone//TurntableTitle"), "英雄达到5级起，每提升1级可抽奖1次");
  {
    engine::LogCapture log;
    View()->Turn();
    EXPECT_TRUE(log.Contains(Toast("win_phone_no_drawtimes")));
    // Without a play left the refusal comes before the video, so nothing is watched in vain.
    EXPECT_EQ(host.CountOf("playVideoAd"), 0);
  }

  Player().Level = 6;
  Open("ui_winPhone");
  EXPECT_EQ(TextAt("ui_winPhone//TurnCount"), "剩余抽奖次数：2");
  EXPECT_EQ(TextAt("ui_winPhone//Slot5/ReardName"), "×25");
  EXPECT_EQ(TextAt("ui_winPhone//Slot0/ReardName"), "");  // money slots show no count
  View()->Turn();
  engine::LogCapture log;
  WatchVideo();
  // The award is booked when the video ends, before the light has moved, so closing the game
  // during the animation cannot change the draw.
  EXPECT_EQ(Data().PlayCount, 1);
  EXPECT_EQ(Data().RMBChipCount, 25);
  EXPECT_EQ(Data().CurrentRound, 2);  // its only limited reward is used up
  EXPECT_TRUE(ShownAt("ui_winPhone/Mask"));
  // One full lap, then on to slot 5, which stays lit.
  std::vector<int> lit;
  // At most ten seconds are stepped. The loop ends earlier when the award view comes up over the
  // page.
  for (int frame = 0; frame < 600 && CurrentView() == "ui_winPhone"; ++frame) {
    int slot = LitSlot();
    // Only a change of slot is noted, so a slot lit for several frames counts once: eight entries
    // for the lap and six more for slots 0 to 5.
    if (slot >= 0 && (lit.empty() || lit.back() != slot)) lit.push_back(slot);
    engine.Step(1.0 / 60);
  }
  EXPECT_EQ(lit, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5}));
  auto* reward = Current<RewardView>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->Type(), ERewardType::WinPhone_MoneyChip);
  EXPECT_EQ(reward->Amount(), 25);
  EXPECT_TRUE(log.Contains("ShowAwardView:awardType=2"));

  UIManager::Instance()->CloseUI();
  EXPECT_EQ(TextAt("ui_winPhone//RedPocketCard/Count"), "25/100");
  EXPECT_EQ(TextAt("ui_winPhone//TurnCount"), "剩余抽奖次数：1");
  AfterVideoCoolDown();
  ASSERT_TRUE(TapPath("ui_winPhone//TurnBtn"));
  WatchVideo();
  // Three seconds cover the light's run. Slot 2 of round 2 pays money, so the money pop-up follows
  // and not the chip award view.
  Run(3);
  auto* money = Current<GetMoneyView>();
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->Money(), 30);
  EXPECT_EQ(money->Type(), EGetMoneyType::WinPhone);
  EXPECT_EQ(Data().PlayCount, 2);
  EXPECT_EQ(Data().CurrentRound, 2);  // the table's last round never ends

  // A third play pays from that round too.
  UIManager::Instance()->CloseUI();
  Player().Level = 7;
  Open("ui_winPhone");
  AfterVideoCoolDown();
  View()->Turn();
  WatchVideo();
  Run(3);
  money = Current<GetMoneyView>();
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->Money(), 30);
  EXPECT_EQ(Data().PlayCount, 3);
  EXPECT_FALSE(log.Contains("has no reward to pay"));
}

TEST_F(WinPhone, APlayCutShortByAViewOverTheTurntableStillShowsItsAward) {
  SetNow(6);
  Player().Level = 5;
  Open("ui_winPhone");
  View()->Turn();
  WatchVideo();
  // Half a second leaves the light still running when the other view covers the page.
  Run(0.5);
  UIManager::Instance()->ShowUI("ui_gamequit");  // the back key's question
  Run(3);
  UIManager::Instance()->CloseUI();
  auto* reward = Current<RewardView>();
  ASSERT_NE(reward, nullptr);
  // The draw has already moved the record on to round 2, where slot 5 is a filler row of type 3.
  // The award shown must therefore come from the reward kept at the draw, not from looking the
  // slot up in the current round.
  EXPECT_EQ(reward->Type(), ERewardType::WinPhone_MoneyChip);  // as drawn, in round 1
  EXPECT_EQ(reward->Amount(), 25);
  UIManager::Instance()->CloseUI();
  EXPECT_EQ(CurrentView(), "ui_winPhone");
  EXPECT_FALSE(ShownAt("ui_winPhone/Mask"));
  // Showing the award late must not pay it twice: the chips stand at 25, not 50.
  EXPECT_EQ(Data().RMBChipCount, 25);
}

TEST_F(WinPhone, TheDrawRulesHoldOverManySeededRounds) {
  // Round 1: limits, a never-drawn row and rows that reach the caps; round 2 a short round;
  // round 3, the last, a weight-0 row taking its predecessor's place.
  ReplaceTable("WinPhoneTurntableRewards",
               "[" +
                   Round(1, {{0, Row(1, 0, 3, 50, 10, -1)},
                             {1, Row(1, 1, 1, 5, 10, 1)},
                             {2, Row(1, 2, 2, 10, 10, 1)},
                             {3, Row(1, 3, 3, 100, 10, 1)},
                             {4, Row(1, 4, 1, 15, 10, 2)},
                             {5, Row(1, 5, 2, 25, 10, 1)},
                             {7, Row(1, 7, 1, 100, 10, -1)}}) +
                   "," + Round(2, {{0, Row(2, 0, 3, 30, 10, -1)}, {1, Row(2, 1, 1, 3, 10, 3)}}) +
                   "," +
                   Round(3, {{0, Row(3, 0, 3, 10, 10, -1)},
                             {1, Row(3, 1, 3, 20, 0, -1)},
                             {2, Row(3, 2, 3, 30, 20, -1)}}) +
                   "]");
  // The caps make some rows exclude each other in round 1. Of the phone rows of 5 and 15 only one
  // can be paid, as together they reach the cap of 20; of the money rows of 10 and 25 likewise, as
  // 35 passes 30. In round 2 the row of 3 can be drawn three times after the 5 (14 in all) but
  // once after the 15, since 18 + 3 passes 20.
  const auto& table = *TableManager::GetTable<WinPhoneTurntableRewardsTbl>();
  const auto& misc = *TableManager::GetTable<WinPhoneMiscTbl>();
  int roundsEnded = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // A fixed seed makes a failing run repeatable, and the seed is printed with the failed check.
    engine::Random::Seed(seed);
    WinPhoneData data;
    data.Init();
    data.Sign(10);  // sign-in chips do not count toward the turntable's cap
    for (int play = 0; play < 30; ++play) {
      // One play is a draw, then DoPlay to book it, then the round update. The checks between the
      // steps rely on that order, as the current round is still the drawn row's round until the
      // update.
      const Reward* reward = table.RandomTurntableReward(data);
      ASSERT_NE(reward, nullptr) << seed;
      ASSERT_EQ(reward->round, data.CurrentRound);
      ASSERT_NE(reward->maxDrawCount, 0) << reward->rewardIndex;
      ASSERT_NE(reward->rewardIndex, 7) << "always at the cap";
      if (data.CurrentRound == 3) {
        ASSERT_NE(reward->rewardIndex, 0) << "replaced by weight 0";
      }
      data.DoPlay(*reward, Player());
      for (const auto& entry : data.DrawCountList) {
        // The entry's id is the reward's index, which also finds its row, because each round holds
        // its eight rows in index order.
        const Reward* row = table.GetTurntableRewardsMap().at(data.CurrentRound)[entry.Id];
        if (row->maxDrawCount > 0) {
          ASSERT_LE(entry.Count, row->maxDrawCount) << entry.Id;
        }
      }
      // A row that would just reach a cap is ruled out too, so the totals stay strictly below 20
      // and 30. The sign-in chips are taken off first.
      ASSERT_LT(data.PhoneChipCount - misc.GetSignPhoneCount(data.HasSignCount), 20);
      ASSERT_LT(data.RMBChipCount, 30);
      // Both are copied before the update moves the record on, so the checks below look at the
      // round that has just ended.
      int round = data.CurrentRound;
      std::vector<WinPhoneDrawCount> before = data.DrawCountList;
      if (table.UpdateTurntableRewardPoolRound(data)) {
        ++roundsEnded;
        ASSERT_EQ(data.CurrentRound, round + 1);
        // Every limited row that could still be drawn had been drawn to its limit.
        for (const Reward* row : table.GetTurntableRewardsMap().at(round)) {
          // Fillers and rows blocked by a cap may be left over when a round ends. A row without a
          // limit must have been drawn at least once, a limited one exactly as often as its limit.
          if (row->maxDrawCount == 0 || table.ChipIsFull(*row, data)) continue;
          auto drawn = std::find_if(before.begin(), before.end(),
                                    [row](const auto& e) { return e.Id == row->rewardIndex; });
          ASSERT_NE(drawn, before.end()) << row->rewardIndex;
          if (row->maxDrawCount > 0) {
            ASSERT_EQ(drawn->Count, row->maxDrawCount);
          }
        }
      }
      ASSERT_LE(data.CurrentRound, 3);
    }
    EXPECT_EQ(data.CurrentRound, 3) << seed;
  }
  // Rounds 1 and 2 end once for each of the 40 seeds; round 3 is the last and never ends.
  EXPECT_EQ(roundsEnded, 80);

  // In the last round the weight-0 row holds its predecessor's key: 11 of 31 values of the
  // draw, the next row 20.
  WinPhoneData last;
  last.Init();
  // The round is set by hand so that every draw comes from round 3. DoPlay is not called, so the
  // record and with it the odds stay the same for all draws.
  last.CurrentRound = 3;
  constexpr int Draws = 31000;
  int replaced = 0;
  for (int i = 0; i < Draws; ++i) replaced += table.RandomTurntableReward(last)->rewardIndex == 1;
  // The weights 10, 0 and 20 add up to the keys 10, 10 and 30, and a draw takes one of the 31
  // values from 0 to 30. Values 0 to 10 fall to the weight-0 row and 11 to 30 to the next. About
  // 11000 of the 31000 draws are expected, and 0.01 allows 310 either way.
  EXPECT_NEAR(replaced / double(Draws), 11.0 / 31, 0.01);
}

TEST_F(WinPhone, OutsideTheEventWindowEverythingIsRefused) {
  engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 6, 1, 9, 0, 0));
  Player().SignData.SignTimeList.push_back("2024-06-01");
  engine::LogCapture log;
  ASSERT_TRUE(TapPath("MainPage//WinPhoneBtn"));
  // The page still opens outside the window, with a notice and its closed panel, unlike an action
  // on it, which is refused.
  EXPECT_EQ(CurrentView(), "ui_winPhone");
  EXPECT_TRUE(log.Contains(Toast("win_phoneNotOpen")));
  EXPECT_TRUE(ShownAt("ui_winPhone//ClosedObj"));
  EXPECT_EQ(log.Count("ui not exist"), 0);

  // The window closes while the video plays.
  SetNow(31, 23);
  Player().Level = 6;
  Open("ui_winPhone");
  EXPECT_FALSE(ShownAt("ui_winPhone//ClosedObj"));
  View()->Sign();
  // The request was made inside the window and the video ends two seconds after the window's last
  // second, so the sign-in has to check the time again before it pays.
  engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 6, 1, 0, 0, 1));
  WatchVideo();
  EXPECT_EQ(log.Count(Toast("win_phoneNotOpen")), 2);
  EXPECT_EQ(Data().HasSignCount, 0);
  AfterVideoCoolDown();
  // The page was opened while the event ran, so the play must be refused by the time itself and
  // not by what the page shows. The same log is used throughout, which is why the notices add up
  // to three.
  View()->Turn();
  WatchVideo();
  EXPECT_EQ(log.Count(Toast("win_phoneNotOpen")), 3);
  EXPECT_EQ(Data().PlayCount, 0);
}

TEST_F(WinPhone, TipsExchangeTheScrollAndTheMarquee) {
  SetNow(6);
  Open("ui_winPhone");
  ExpectButtonsReachable("ui_winPhone");
  ASSERT_TRUE(TapPath("ui_winPhone//tipsBtn"));
  EXPECT_TRUE(ShownAt("ui_winPhone//tips"));
  EXPECT_EQ(TextAt("ui_winPhone//tipsDesc"), Text("win_phone_tips_desc"));
  ASSERT_TRUE(TapPath("ui_winPhone//tipsCloseBtn"));
  EXPECT_FALSE(ShownAt("ui_winPhone//tips"));
  {
    engine::LogCapture log;
    for (const char* button : {"ExchangePhone", "Address", "ExchangeRMB"})
      ASSERT_TRUE(TapPath(std::string("ui_winPhone//") + button));
    EXPECT_EQ(log.Count(Toast("exchange_alltips")), 3);
  }

  // Seventeen notices naming the robots but the last, names cut to seven characters; the
  // same list for a second opening within the minute.
  std::string notices = TextAt("ui_winPhone//Marquee");
  EXPECT_EQ(std::count(notices.begin(), notices.end(), '\n'), 16);
  EXPECT_EQ(notices.find("从不出现"), std::string::npos);
  EXPECT_EQ(TextAt("ui_winPhone//Marquee/Line0"), notices.substr(0, notices.find('\n')));
  Open("ui_winPhone");
  // Read right after opening, this is the marquee's starting height, used both to measure its
  // speed and to see that a new opening puts it back.
  float startY = engine.FindPath("ui_winPhone//Marquee")->LocalPosition.y;
  Run(1);
  EXPECT_NEAR(engine.FindPath("ui_winPhone//Marquee")->LocalPosition.y - startY,
              View()->MarqueeeSpeed * 1, 1);
  Open("ui_winPhone");
  EXPECT_EQ(TextAt("ui_winPhone//Marquee"), notices);
  EXPECT_EQ(engine.FindPath("ui_winPhone//Marquee")->LocalPosition.y, startY);

  // Unsigned, the page stays at its top; signed with plays left, it scrolls to the turntable.
  Run(1);
  EXPECT_EQ(View()->ScrollY(), 0);
  // Marks today as signed without a video or chips. Level 5 then gives one play, so both
  // conditions for the scroll are met.
  Data().SetLastSignTime(engine::Clock::Now());
  Player().Level = 5;
  Open("ui_winPhone");
  // The page glides to the turntable, so its position is read only after time for the movement.
  Run(1.5);
  EXPECT_EQ(View()->ScrollY(), WinPhoneView::TurntableScrollY);
}

}  // namespace
