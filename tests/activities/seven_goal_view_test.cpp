#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_view_fixture.h"
#include "game/features/activities/seven_goal_view.h"
#include "game/rules/activities/seven_goal_type.h"

using namespace zorvik;

namespace {

// Day 1: a video goal of 2, a hero level of 3, a win-a-phone sign-in, a roulette spin and the
// goal kind no table uses yet (6); day 2: two roulette spins and a board red pocket. 30 points
// of the event total unlock a 5 yuan withdrawal.
constexpr const char* Goals =
    R"([{"day":1,"type":1,"desc":"看x次视频","icon":"ui_icon_seven_video","maxProgress":2,"score":10,"money":100},)"
    R"({"day":1,"type":2,"desc":"英雄x级","icon":"ui_icon_seven_hero","maxProgress":3,"score":20,"money":200},)"
    R"({"day":1,"type":3,"desc":"签到x次","icon":"ui_icon_s","maxProgress":1,"score":15,"money":150},)"
    R"({"day":1,"type":4,"desc":"转盘x次","icon":"ui_icon_seven_roulette","maxProgress":1,"score":5,"money":50},)"
    R"({"day":1,"type":6,"desc":"提现x次","icon":"ui_icon_hb_1","maxProgress":1,"score":5,"money":50},)"
    R"({"day":2,"type":4,"desc":"转盘x次","icon":"ui_icon_seven_roulette","maxProgress":2,"score":5,"money":50},)"
    R"({"day":2,"type":5,"desc":"红包x个","icon":"ui_icon_hb_1","maxProgress":1,"score":5,"money":50}])";

class SevenGoals : public zorvik::testing::EventViewTest {
 protected:
  void SetUp() override {
    EventViewTest::SetUp();
    engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 5, 6, 9, 30, 0));
    ReplaceTable("SevenGoal", Goals);
    ReplaceTable("SevenGoalWithDrawItem",
                 R"([{"id":1,"maxProgress":30,"amount":5,"actualAmount":5}])");
    StartReturningPlayer(1, 20);
    // A new record drops the progress made during start-up. Init has to follow the replaced tables
    // and the fixed clock, since it takes the goals and the first day from them.
    Seven() = SevenGoalData();
    Seven().Init();  // the event starts today with the goals above
    UIManager::Instance()->ReturnHome();
  }

  SevenGoalData& Seven() { return Player().SevenGoalDatas; }
  // Takes the type before the day. The pair must exist in Goals, because the pointer is
  // dereferenced: type 5, for one, is there on day 2 only.
  SevenGoalItemData& Goal(int type, int day = 1) { return *Seven().GetByDayType(type, day); }
  SevenGoalView* View() { return Current<SevenGoalView>(); }
  // Widgets are found by goal type, which works because no day in Goals has the same type twice.
  static std::string Item(int type, const std::string& widget) {
    return "ui_sevengoal//Goal" + std::to_string(type) + "/" + widget;
  }
  static std::string Tab(int day, const std::string& widget = "") {
    return "ui_sevengoal//Day" + std::to_string(day) + "/Button" +
           (widget.empty() ? "" : "/" + widget);
  }
  // The goal kinds on show, top first, with their state: g(o), c(laim) or v (claimed).
  std::string Listed() {
    std::string listed;
    for (SevenGoalItem* item : View()->Items()) {
      std::string base = "ui_sevengoal//Goal" + std::to_string(item->Type());
      // Got is asked first, so a claimed goal reads v whatever its buttons show. A question mark
      // means that none of the three is shown. Each goal ends with a space, so the expected
      // strings do too, as in "4g 5g ".
      char state = ShownAt(base + "/Got")          ? 'v'
                   : ShownAt(base + "/GetButton")  ? 'c'
                   : ShownAt(base + "/GotoButton") ? 'g'
                                                   : '?';
      listed += std::to_string(item->Type()) + state + " ";
    }
    return listed;
  }
  // Moves the clock to that day of the event, with the day signed in so that the sign-in
  // view does not open over the main page.
  void SetDay(int day) {
    // Day 1 is 6 May, hence the 5: day 8 gives 13 May, the first date after the event.
    engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 5, 5 + day, 9, 30, 0));
    Player().SignData.SignTimeList.push_back(engine::Clock::Now().ToString("yyyy-MM-dd"));
  }
};

TEST_F(SevenGoals, TheDayListsClaimableGoalsFirstAndShowsWhatEachNumberIs) {
  Goal(SevenGoalType::WinPhoneSign).CurrentProgress = 1;
  Goal(SevenGoalType::WinPhoneSign).Status = SevenGoalItemData::Reached;
  Goal(SevenGoalType::Roulette).Status = SevenGoalItemData::Claimed;
  Open("ui_sevengoal");
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->DisplayedDay(), 1);
  // Claimable goals come first and claimed ones last; between them the goals in progress keep the
  // order of the table.
  EXPECT_EQ(Listed(), "3c 1g 2g 6g 4v ");
  // A new record counts the first hero level twice: 2 of 3.
  EXPECT_EQ(TextAt(Item(2, "ProgressText")), "英雄3级(2/3)");
  EXPECT_NEAR(SliderAt(Item(2, "ProgressSlider")), 2.0f / 3, 1e-6);
  EXPECT_NEAR(SliderAt(Item(1, "ProgressSlider")), 0, 1e-6);
  EXPECT_EQ(TextAt(Item(2, "Desc")), "积分+20");
  EXPECT_EQ(TextAt(Item(2, "MoneyDesc")), "200金币");
  EXPECT_EQ(TextAt("ui_sevengoal//Rmb1"), "5元");
  EXPECT_EQ(TextAt("ui_sevengoal//ProgressText1"), "积分：0/30");
  EXPECT_NEAR(SliderAt("ui_sevengoal//Progress1"), 0, 1e-6);
  Run(0.5);
  // From 9:30 on 6 May to the midnight that begins 13 May there are 6 days, 14 hours and 30
  // minutes; the text leaves out the minutes.
  EXPECT_EQ(TextAt("ui_sevengoal//CountDownText"), "6天14小时");
  EXPECT_TRUE(ShownAt(Tab(1, "ClickObj")));
  EXPECT_FALSE(ShownAt(Tab(2, "ClickObj")));
  EXPECT_TRUE(ShownAt(Tab(1, "RedPoint")));
  EXPECT_FALSE(ShownAt(Tab(2, "RedPoint")));
  EXPECT_TRUE(ShownAt(Tab(2, "Locked")));
  EXPECT_FALSE(ShownAt(Tab(1, "Locked")));
  ExpectButtonsReachable("ui_sevengoal");
}

TEST_F(SevenGoals, AClaimPaysThroughThePopUpAndAddsItsScoreOnce) {
  Goal(SevenGoalType::WinPhoneSign).CurrentProgress = 1;
  Goal(SevenGoalType::WinPhoneSign).Status = SevenGoalItemData::Reached;
  Open("ui_sevengoal");
  int64_t money = Player().Money;
  ASSERT_TRUE(TapPath(Item(3, "GetButton")));
  auto* pop = Current<GetMoneyView>();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->Money(), 150);
  EXPECT_EQ(pop->Type(), EGetMoneyType::Seven);
  // Opening the pop-up does not use up the goal. Its score of 15 is added when the money has been
  // taken.
  EXPECT_EQ(Goal(SevenGoalType::WinPhoneSign).Status, SevenGoalItemData::Reached);
  TakeMoneyPlainly();
  EXPECT_EQ(Player().Money, money + 150);
  EXPECT_EQ(Seven().CurrentProgress, 15);
  EXPECT_EQ(StoredRecord()->SevenGoalDatas.CurrentProgress, 15);
  UIManager::Instance()->CloseUI();  // the reward notice
  ASSERT_EQ(CurrentView(), "ui_sevengoal");
  // The view has refreshed on coming back into sight, without being opened anew, and the claimed
  // goal has moved from the front of the list to its end.
  EXPECT_EQ(Listed(), "1g 2g 4g 6g 3v ");
  EXPECT_EQ(TextAt("ui_sevengoal//ProgressText1"), "积分：15/30");
  EXPECT_NEAR(SliderAt("ui_sevengoal//Progress1"), 0.5f, 1e-6);
  EXPECT_FALSE(ShownAt(Tab(1, "RedPoint")));

  // The claimed goal cannot be claimed again, nor a goal in progress.
  for (SevenGoalItem* item : View()->Items()) item->Get();
  // Get was called on the items directly, so the refusal does not depend on which buttons are
  // shown: no pop-up opens and the total stays at 15.
  EXPECT_EQ(CurrentView(), "ui_sevengoal");
  EXPECT_EQ(Seven().CurrentProgress, 15);
}

TEST_F(SevenGoals, DayTabsOpenOnlyDaysThatHaveBegunAndTheBarMovesForTheLateDays) {
  Open("ui_sevengoal");
  {
    engine::LogCapture log;
    ASSERT_TRUE(TapPath(Tab(2)));
    EXPECT_TRUE(log.Contains(Toast("qrmb_3")));
    EXPECT_EQ(View()->DisplayedDay(), 1);
  }
  float barX = engine.FindPath("ui_sevengoal//DayTransform")->LocalPosition.x;
  SetDay(2);
  // A spin on day 2 counts for days 1 and 2.
  Seven().AddTaskProgress(SevenGoalType::Roulette, 1);
  Open("ui_sevengoal");
  EXPECT_EQ(View()->DisplayedDay(), 2);
  EXPECT_EQ(Listed(), "4g 5g ");
  EXPECT_EQ(TextAt(Item(4, "ProgressText")), "转盘2次(1/2)");
  EXPECT_TRUE(ShownAt(Tab(1, "RedPoint")));
  ASSERT_TRUE(TapPath(Tab(1)));
  EXPECT_EQ(View()->DisplayedDay(), 1);
  EXPECT_EQ(Listed(), "4c 1g 2g 3g 6g ");
  EXPECT_TRUE(ShownAt(Tab(1, "ClickObj")));
  EXPECT_TRUE(ShownAt(Tab(2, "UnClickObj")));
  EXPECT_EQ(engine.FindPath("ui_sevengoal//DayTransform")->LocalPosition.x, barX);
  // An arrow points to the days hidden beyond the bar's end.
  Run(0.1);
  EXPECT_TRUE(ShownAt("ui_sevengoal//MoreDaysRight"));
  EXPECT_FALSE(ShownAt("ui_sevengoal//MoreDaysLeft"));

  SetDay(5);
  Open("ui_sevengoal");
  EXPECT_EQ(engine.FindPath("ui_sevengoal//DayTransform")->LocalPosition.x,
            barX - SevenGoalView::LateDaysShift);
  Run(0.1);
  EXPECT_TRUE(ShownAt("ui_sevengoal//MoreDaysLeft"));
  EXPECT_FALSE(ShownAt("ui_sevengoal//MoreDaysRight"));
  Open("ui_sevengoal");  // entering again does not move it further
  EXPECT_EQ(engine.FindPath("ui_sevengoal//DayTransform")->LocalPosition.x,
            barX - SevenGoalView::LateDaysShift);
  EXPECT_TRUE(View()->Items().empty());  // day 5 has no goals in this table
}

TEST_F(SevenGoals, GoButtonsLeadWhereEachGoalIsDone) {
  struct Case {
    int type;
    std::string view;     // on screen afterwards; empty for the game itself
    std::string beneath;  // the view left under it
  };
  // The hero goal leads back to the bare game, while the others open a view; only the sign-in goal
  // keeps the goal view beneath. The video goal is left out, as its button plays a video instead.
  for (const Case& c :
       {Case{SevenGoalType::MaxLevel, "", ""},
        Case{SevenGoalType::WinPhoneSign, "ui_winPhone", "ui_sevengoal"},
        Case{SevenGoalType::Roulette, "ui_roulette", ""}, Case{6, "ui_withdraw", ""}}) {
    Open("ui_sevengoal");
    ASSERT_TRUE(TapPath(Item(c.type, "GotoButton"))) << c.type;
    Run(3);  // past any toast the view there shows
    EXPECT_EQ(CurrentView(), c.view) << c.type;
    const auto& history = UIManager::Instance()->History();
    // The last entry of the history is the view on top, so the one before it lies beneath. For the
    // sign-in goal that must be the goal view.
    bool below = history.size() >= 2 && history[history.size() - 2]._uiName == c.beneath;
    EXPECT_EQ(below, !c.beneath.empty()) << c.type;
  }
  // Board red pockets drop on the merge grid, under every view.
  SetDay(2);
  // Red pocket goals exist on day 2 only, so the clock has to move before the view opens.
  Open("ui_sevengoal");
  ASSERT_TRUE(TapPath(Item(SevenGoalType::DropRedPocket, "GotoButton")));
  EXPECT_EQ(CurrentView(), "");
}

TEST_F(SevenGoals, TheVideoGoalCountsAWatchedVideoOnly) {
  Open("ui_sevengoal");
  ASSERT_TRUE(TapPath(Item(SevenGoalType::Ad, "GotoButton")));
  EXPECT_EQ(host.CallsTo("playVideoAd").back().Args.at(0), engine::HostValue(int64_t{3}));
  RefuseVideo();
  EXPECT_EQ(Goal(SevenGoalType::Ad).CurrentProgress, 0);
  AfterVideoCoolDown();
  for (int video = 1; video <= 2; ++video) {
    ASSERT_TRUE(TapPath(Item(SevenGoalType::Ad, "GotoButton")));
    WatchVideo();
    AfterVideoCoolDown();
  }
  EXPECT_EQ(Goal(SevenGoalType::Ad).Status, SevenGoalItemData::Reached);
  EXPECT_EQ(StoredRecord()->SevenGoalDatas.GetByDayType(SevenGoalType::Ad, 1)->CurrentProgress, 2);
  // The button has changed from going to claiming without the view being opened again.
  EXPECT_TRUE(ShownAt(Item(SevenGoalType::Ad, "GetButton")));
  EXPECT_EQ(TextAt(Item(SevenGoalType::Ad, "ProgressText")), "看2次视频(2/2)");
  EXPECT_TRUE(ShownAt(Tab(1, "RedPoint")));
}

TEST_F(SevenGoals, TheWithdrawButtonChecksTheTotalTheBindingAndOnce) {
  Open("ui_sevengoal");
  engine::LogCapture log;
  ASSERT_TRUE(TapPath("ui_sevengoal//DrawButton"));
  EXPECT_TRUE(log.Contains(Toast("qrmb_8")));

  Seven().CurrentProgress = 30;
  Player().BindWeChat = false;
  Open("ui_sevengoal");
  ASSERT_TRUE(TapPath("ui_sevengoal//DrawButton"));
  EXPECT_FALSE(log.Contains(Confirmation("withdraw_success")));
  EXPECT_EQ(Seven().GetWithDrawInfo(1)->Status, 0);

  Player().BindWeChat = true;
  ASSERT_TRUE(TapPath("ui_sevengoal//DrawButton"));
  EXPECT_TRUE(log.Contains(Confirmation("withdraw_success")));
  EXPECT_EQ(CurrentView(), "ui_tipsView");  // the success stays until it is closed
  EXPECT_EQ(StoredRecord()->SevenGoalDatas.GetWithDrawInfo(1)->Status, 2);
  UIManager::Instance()->CloseUI();
  ASSERT_TRUE(TapPath("ui_sevengoal//DrawButton"));
  EXPECT_TRUE(log.Contains(Toast("withdraw_haveDone")));
  EXPECT_EQ(log.Count(Confirmation("withdraw_success")), 1);
}

TEST_F(SevenGoals, TheMainPageOpensTheViewDuringTheEventAndRefusesItAfter) {
  engine::LogCapture log;
  ASSERT_TRUE(TapPath("MainPage//SevenGoalBtn"));
  EXPECT_EQ(CurrentView(), "ui_sevengoal");
  UIManager::Instance()->ReturnHome();
  engine.Step(Frame);
  // On the eighth day the button can still be tapped but answers with a toast instead of the view.
  SetDay(8);
  ASSERT_TRUE(TapPath("MainPage//SevenGoalBtn"));
  EXPECT_EQ(CurrentView(), "");
  EXPECT_TRUE(log.Contains(Toast("seven_end")));
  EXPECT_EQ(log.Count("ui not exist"), 0);
  // The event is over for good: progress reports are ignored.
  Seven().AddTaskProgress(SevenGoalType::Roulette, 1);
  // During the event this one spin would have completed the day 1 goal, so 0 shows that the report
  // was ignored.
  EXPECT_EQ(Goal(SevenGoalType::Roulette).CurrentProgress, 0);
}

}  // namespace
