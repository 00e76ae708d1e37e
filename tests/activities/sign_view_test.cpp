/*
 * Drives the seven-day sign-in view and its play-time rewards through the running main scene,
 * tapping widgets by path and then checking the player record, the marks on screen and the log.
 * The path of a claim is a tap on the view, then the money pop-up, then either its small plain
 * button or a video, and only after that does the record change. All tests share the player that
 * SetUp starts and a virtual clock standing at 2024-05-06, so expected dates and day numbers are
 * counted from there. Open must run again after the record or the date is edited, because the view
 * reads them as it opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/features/activities/online_process_item.h"
#include "game/features/activities/sign_view.h"
#include "game/features/pages/get_money_view.h"
#include "game/rules/tables/sign_online_reward_tbl.h"
#include "game/rules/tables/sign_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/ui/localization_manager.h"
#include "support/main_scene_fixture.h"

using namespace zorvik;

namespace {

class SignIn : public zorvik::testing::MainSceneTest {
 protected:
  // The player is neither new nor in the guide, and the single frame stepped at the end is what
  // lets the main page put the sign-in view up by itself. The first test depends on that, as it
  // never calls Open.
  void SetUp() override {
    MainSceneTest::SetUp();
    StartMain([](PlayerData& player) {
      player.IsNewPlayer = false;
      player.InGuide = false;
      player.GuideStep = -1;
    });
    engine.Step(Frame);
  }

  // Going home first closes whatever is up, so the view is entered afresh and shows the record as
  // the test has just set it.
  void Open() {
    UIManager::Instance()->ReturnHome();
    UIManager::Instance()->ShowUI("ui_sign");
  }
  static std::string Path(const std::string& widget) { return ViewPath("ui_sign", widget); }
  static std::string Day(int day, const std::string& part) {
    return Path("Days/Day" + std::to_string(day) + "/" + part);
  }
  bool SignEnabled() {
    return FindAny(Path("SignButton"))->GetComponent<engine::Button>()->Interactable;
  }
  // Which of the seven days show a check mark and which one the marker of today.
  std::string Marks() {
    // The check mark wins over the marker of today, so a signed today reads v. Signing on day 1
    // turns ">......" into "v......", and a missed day stays a dot.
    std::string marks;
    for (int day = 1; day <= 7; ++day)
      marks += Shown(Day(day, "Gou")) ? 'v' : (Shown(Day(day, "SelectBg")) ? '>' : '.');
    return marks;
  }
  GetMoneyView* MoneyView() {
    // Gives null unless the money pop-up is the view on top, so tests assert on it before they
    // read the amount.
    return dynamic_cast<GetMoneyView*>(UIManager::Instance()->CurrentUI());
  }
  // Takes the pop-up's amount without a video, through the small button shown after a while.
  void TakePlainly() {
    // The small button appears only after EscapeSeconds; the extra tenth of a second steps past
    // that limit instead of landing on it.
    Run(GetMoneyView::EscapeSeconds + 0.1);
    ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "SmallGetBtn")));
  }
  static std::string Today() { return engine::Clock::Now().ToString("yyyy-MM-dd"); }
  float BarFill() {
    return FindAny(Path("OnlineBar/OnlineProcess"))->GetComponent<engine::Image>()->FillAmount();
  }
  static std::string Text(const char* key) { return LocalizationManager::GetStringOf(key); }
};

TEST_F(SignIn, OpensByItselfOnTheMainPageWhileTodayIsUnsigned) {
  EXPECT_EQ(CurrentView(), "ui_sign");
  EXPECT_FALSE(host.CallsTo("showBannerAd").empty());
  EXPECT_EQ(Marks(), ">......");
  EXPECT_TRUE(SignEnabled());
}

TEST_F(SignIn, SignsDayByDayAcrossMidnightAndDoublesWithAVideo) {
  Open();
  int64_t money = Player().Money;
  ASSERT_TRUE(Tap(Path("SignButton")));
  ASSERT_NE(MoneyView(), nullptr);
  EXPECT_EQ(MoneyView()->Money(), 200);
  EXPECT_EQ(MoneyView()->Type(), EGetMoneyType::Sign);
  TakePlainly();
  EXPECT_EQ(Player().Money, money + 200);
  EXPECT_EQ(Player().SignData.SignTimeList, std::vector<std::string>{"2024-05-06"});
  EXPECT_EQ(Player().TaskData.GetTask("daily_5_1").Count, 1);
  // The saved record must hold the date as well, not just the player in memory.
  EXPECT_EQ(StoredRecord()->SignData.SignTimeList, Player().SignData.SignTimeList);

  UIManager::Instance()->CloseUI();  // the reward notice
  EXPECT_EQ(CurrentView(), "ui_sign");
  EXPECT_EQ(Marks(), "v......");
  EXPECT_FALSE(SignEnabled());
  {
    engine::LogCapture log;
    SignView* view = dynamic_cast<SignView*>(UIManager::Instance()->CurrentUI());
    ASSERT_NE(view, nullptr);
    // The button is disabled by now, so the handler is called directly to reach its own check for
    // a second sign-in on the same day.
    view->ClickSign();
    EXPECT_TRUE(log.Contains(Text("sign_haveSignToday")));
    EXPECT_EQ(CurrentView(), "ui_sign");
  }

  // The clock passes midnight while the game runs; the view sees the new day when it opens.
  engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 5, 6, 23, 59, 55));
  // Five seconds before midnight plus ten seconds of play gives 00:00:05 on the next day.
  Run(10);
  ASSERT_EQ(Today(), "2024-05-07");
  Open();
  EXPECT_EQ(Marks(), "v>.....");
  EXPECT_TRUE(SignEnabled());

  money = Player().Money;
  ASSERT_TRUE(Tap(Path("SignButton")));
  ASSERT_NE(MoneyView(), nullptr);
  EXPECT_EQ(MoneyView()->Money(), 300);
  // Day 2 is worth 300 and the video doubles it, hence the 600 added below. The date is still
  // recorded once.
  ASSERT_TRUE(MoneyView()->DoubleAd());
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "AdDoubleGetBtn")));
  WatchVideo();
  EXPECT_EQ(Player().Money, money + 600);
  EXPECT_EQ(Player().SignData.SignTimeList, (std::vector<std::string>{"2024-05-06", "2024-05-07"}));
  UIManager::Instance()->CloseUI();
  EXPECT_EQ(Marks(), "vv.....");
}

TEST_F(SignIn, ARefusedVideoLeavesTheDayUnsigned) {
  Open();
  ASSERT_TRUE(Tap(Path("SignButton")));
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "AdDoubleGetBtn")));
  RefuseVideo();
  EXPECT_EQ(CurrentView(), "ui_getmoney");
  // Tapping the sign button only opens the pop-up. The day is entered when the pop-up pays, so a
  // refused video leaves the list empty and the player can still choose.
  EXPECT_TRUE(Player().SignData.SignTimeList.empty());
}

TEST_F(SignIn, MissedDaysAndNewCycles) {
  struct Case {
    const char* start;
    std::vector<std::string> signedDays;
    const char* marks;
    const char* startAfter;
  };
  // Today is 2024-05-06 in each case. A start on 05-02 makes today day 5, so the marker stands
  // fifth and days 2 to 4 stay empty. A start on 04-30 makes it day 7, the last of the cycle. A
  // start on 04-29 would make it day 8, so the cycle restarts with today as its start and the old
  // marks vanish.
  for (const Case& c : {
           Case{"2024-05-02", {"2024-05-02"}, "v...>..", "2024-05-02"},
           Case{"2024-04-30", {"2024-04-30", "2024-05-01"}, "vv....>", "2024-04-30"},
           // The eighth calendar day begins a new cycle, and so does any later day.
           Case{"2024-04-29", {"2024-04-29", "2024-05-05"}, ">......", "2024-05-06"},
           Case{"2024-04-27", {"2024-04-27"}, ">......", "2024-05-06"},
       }) {
    Player().SignData.StartTime = c.start;
    Player().SignData.SignTimeList = c.signedDays;
    Open();
    EXPECT_EQ(Marks(), c.marks) << c.start;
    EXPECT_EQ(Player().SignData.StartTime, c.startAfter) << c.start;
    EXPECT_TRUE(SignEnabled()) << c.start;
  }
  // Signing on the fifth day of a cycle records that day.
  Player().SignData.StartTime = "2024-05-02";
  Player().SignData.SignTimeList = {"2024-05-02"};
  Open();
  ASSERT_TRUE(Tap(Path("SignButton")));
  // The reward follows the calendar day of the cycle, not the number of sign-ins: this is the
  // second sign-in, yet it pays the 450 of day 5 and not the 300 of day 2.
  EXPECT_EQ(MoneyView()->Money(), 450);
  TakePlainly();
  EXPECT_EQ(Player().SignData.SignTimeList.back(), "2024-05-06");
}

TEST_F(SignIn, TheOnlineBarFillsTowardsTheFourRewards) {
  const std::vector<int32_t> needs = {5, 15, 30, 60};
  struct Case {
    int64_t minutes;
    float fill;
  };
  // Each stretch between two rewards is filled linearly, though the stretches differ in scale. Two
  // of the first five minutes give 2/5 of 0.075, which is 0.03; ten minutes lie halfway between
  // 0.075 and 0.35, which is 0.2125. Past the last reward the bar stays at 1.
  for (Case c : {Case{0, 0},
                 {2, 0.03f},
                 {5, 0.075f},
                 {10, 0.2125f},
                 {15, 0.35f},
                 {45, 0.835f},
                 {60, 1},
                 {600, 1}})
    EXPECT_NEAR(OnlineProcessItem::Fill(c.minutes, needs), c.fill, 1e-6) << c.minutes;
}

TEST_F(SignIn, OnlineRewardsUnlockAsTodaysPlayTimeGrows) {
  Player().SignData.OnlineTime = 0;
  Open();
  EXPECT_NEAR(BarFill(), 0, 1e-6);
  for (int item = 1; item <= 4; ++item)
    EXPECT_FALSE(Shown(Path("Online/Item" + std::to_string(item) + "/Gou")));
  EXPECT_EQ(FindAny(Path("Online/Item2/Time"))->GetComponent<engine::Text>()->GetText(), "15分钟");
  {
    engine::LogCapture log;
    ASSERT_TRUE(Tap(Path("OnlineButton")));
    EXPECT_TRUE(log.Contains(Text("online_timeNotEnough")));
  }

  // Play on until five minutes are reached.
  Player().SignData.OnlineTime = 5 * 60 - 0.5f;
  // OnlineTime counts seconds while the rewards are keyed by minutes. Starting half a second short
  // and running for one second shows that play itself carries the time over the limit.
  Run(1);
  Open();
  EXPECT_NEAR(BarFill(), 0.075f, 1e-6);
  ASSERT_TRUE(Tap(Path("OnlineButton")));
  ASSERT_NE(MoneyView(), nullptr);
  EXPECT_EQ(MoneyView()->Money(), 100);
  // Titled and recorded as an online reward, not as the day's sign-in.
  EXPECT_EQ(MoneyView()->Type(), EGetMoneyType::OnlineReward);
  EXPECT_EQ(FindAny(ViewPath("ui_getmoney", "Source"))->GetComponent<engine::Text>()->GetText(),
            "在线奖励");
  TakePlainly();
  // Claims are kept as the minutes of the reward, in the order they were taken, which is why later
  // checks expect 5, 30, 15.
  EXPECT_EQ(Player().SignData.OnlineRewardGet, std::vector<int32_t>{5});
  EXPECT_GT(Player().SignData.OnlineTime, 5 * 60);  // claiming does not restart today's time
  UIManager::Instance()->CloseUI();
  EXPECT_TRUE(Shown(Path("Online/Item1/Gou")));
  EXPECT_FALSE(Shown(Path("Online/Item2/Gou")));

  // With half an hour played the third reward may be taken before the second.
  Player().SignData.OnlineTime = 30 * 60;
  Open();
  ASSERT_TRUE(Tap(Path("Online/Item3/OnlineBtn3")));
  EXPECT_EQ(MoneyView()->Money(), 200);
  TakePlainly();
  EXPECT_EQ(Player().SignData.OnlineRewardGet, (std::vector<int32_t>{5, 30}));

  // The button takes the lowest reward left; once only unreached ones remain it says so.
  Player().SignData.OnlineTime = 30 * 60;
  Open();
  // The 5 and 30 minute rewards are taken, so the lowest one left is the 15 minute reward, worth
  // 150.
  ASSERT_TRUE(Tap(Path("OnlineButton")));
  EXPECT_EQ(MoneyView()->Money(), 150);
  TakePlainly();
  Open();
  engine::LogCapture log;
  // Only the 60 minute reward remains and 30 minutes are played, so the tap must leave the list of
  // claims as it was.
  ASSERT_TRUE(Tap(Path("OnlineButton")));
  EXPECT_TRUE(log.Contains(Text("online_timeNotEnough")));
  EXPECT_EQ(Player().SignData.OnlineRewardGet, (std::vector<int32_t>{5, 30, 15}));
}

TEST_F(SignIn, ARewardThatIsNotMoneyRecordsTheDayButPaysNothing) {
  // The loaded tables are changed in place, the first sign-in day and the first online reward both
  // getting a kind other than money.
  auto& signs = static_cast<SignTbl&>(*TableManager::allDics()[SignTbl::ClassName]).list;
  auto& online =
      static_cast<SignOnlineRewardTbl&>(*TableManager::allDics()[SignOnlineRewardTbl::ClassName])
          .list;
  signs[0].rewardType = 2;
  online[0].rewardType = 2;
  // Six minutes are past the first reward's five, so the refusal further down comes from the
  // reward's kind and not from too little play time.
  Player().SignData.OnlineTime = 6 * 60;
  Open();
  int64_t money = Player().Money;
  ASSERT_TRUE(Tap(Path("SignButton")));
  // No pop-up opens for this kind, so the day and the daily task are recorded straight from the
  // tap.
  EXPECT_EQ(CurrentView(), "ui_sign");
  EXPECT_EQ(Player().Money, money);
  EXPECT_EQ(Player().SignData.SignTimeList, std::vector<std::string>{Today()});
  EXPECT_EQ(Player().TaskData.GetTask("daily_5_1").Count, 1);
  EXPECT_FALSE(SignEnabled());

  // An online reward of another kind cannot be claimed at all.
  ASSERT_TRUE(Tap(Path("Online/Item1/OnlineBtn1")));
  ASSERT_TRUE(Tap(Path("OnlineButton")));
  EXPECT_EQ(CurrentView(), "ui_sign");
  EXPECT_TRUE(Player().SignData.OnlineRewardGet.empty());
}

}  // namespace
