/*
 * Drives the main page inside a running main scene and reads the outcome from its texts, the
 * visible objects, the current view, the stored record, the log and the host calls. Start is the
 * usual way in: it shapes the player record before launch and leaves no view open, while tests
 * about what opens on entry call StartMain themselves. Later changes go straight into the live
 * record, and the page shows them at its next refresh. That refresh is a frame away for some parts
 * and on a timer for others, so the time a test runs between a change and a check matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/features/pages/fly_reward.h"
#include "game/features/pages/get_money_view.h"
#include "game/features/pages/main_page.h"
#include "support/main_scene_fixture.h"

using namespace zorvik;

namespace {

class MainScreen : public zorvik::testing::MainSceneTest {
 protected:
  static constexpr const char* Page = "MainCanvas/MainPage";
  static std::string Part(const std::string& name) { return std::string(Page) + "/" + name; }

  MainPage* ThePage() { return MainPage::Instance(); }
  std::string TextOf(const std::string& part) {
    return FindAny(Part(part))->GetComponent<engine::Text>()->GetText();
  }
  // Null when the current view is of another type or there is none, which is why the tests assert
  // on it before they use it.
  GetMoneyView* MoneyView() {
    return dynamic_cast<GetMoneyView*>(UIManager::Instance()->CurrentUI());
  }
  // A setting the game falls back on when the table leaves it out.
  static void RemoveConfig(const std::string& key) {
    // Edits the table held in memory, so it must be loaded already: the entry found under the
    // class name is dereferenced without a check.
    auto& rows = static_cast<ConfigTbl&>(*TableManager::allDics()[ConfigTbl::ClassName]).list;
    std::erase_if(rows, [&](const ConfigConfig& row) { return row.key == key; });
  }
  // A returning player whose record the test shapes, with the view stack left empty. The
  // period's roulette spins are used, so the roulette does not open by itself.
  void Start(const std::function<void(PlayerData&)>& edit = nullptr) {
    StartMain([&](PlayerData& player) {
      player.IsNewPlayer = false;
      player.InGuide = false;
      SpendRouletteSpins(player);
      // The test's edit comes last and can undo the defaults, as when a test sets TodayCount back
      // to 0 to have roulette spins waiting.
      if (edit) edit(player);
    });
    UIManager::Instance()->ReturnHome();
  }
};

TEST_F(MainScreen, CountersShowMoneyLevelEnergyAndStage) {
  Start([](PlayerData& player) {
    player.Money = 12345;
    player.PlayerLevel = 7;
    player.Energy = 30;
    player.GameLevel = 12;
  });
  Run(0.6);
  EXPECT_EQ(TextOf("Money"), "12345");
  EXPECT_EQ(TextOf("Level"), "Lv.7");
  EXPECT_EQ(TextOf("Energy/LeaveCount"), "30/50");
  // Stages have five steps: 12 is two full stages of five and 2 more, so step 2 of stage 3.
  EXPECT_EQ(TextOf("Stage"), "第3关 2/5");
  // 10000 of the game's money make one yuan, so 12345 is 1.2345, shown with two decimals.
  EXPECT_EQ(TextOf("RMB"), "约1.23元");  // the player's own balance, as the withdrawal view shows
  EXPECT_FALSE(Shown(Part("Energy/EnergyBonus")));
  EXPECT_NEAR(FindAny(Part("Energy/Water"))->LocalPosition.y, -40, 1e-4);
  // The fill is the share of the cap: 30 of 50 is 0.6.
  EXPECT_NEAR(FindAny(Part("Energy/WaterValue"))->GetComponent<engine::Image>()->FillAmount(), 0.6f,
              1e-6);
}

// Energy above the cap is trimmed at the next launch; the counter says so while it lasts.
TEST_F(MainScreen, EnergyAboveTheCapIsMarkedAsABonusForThisSession) {
  Start([](PlayerData& player) { player.Energy = 77; });
  EXPECT_EQ(TextOf("Energy/LeaveCount"), "77/50");
  ASSERT_TRUE(Shown(Part("Energy/EnergyBonus")));
  // The bonus is the part above the cap: 77 - 50 = 27.
  EXPECT_EQ(TextOf("Energy/EnergyBonus/Text"), "+27 仅本次游戏有效");
  // 50 is the edge case: energy exactly at the cap is not a bonus.
  for (int energy : {50, 49}) {
    Player().Energy = energy;
    // The counter is refreshed at intervals, so the run has to last a little longer than one of
    // them.
    Run(MainPage::EnergyRefreshSeconds + 0.1);
    EXPECT_FALSE(Shown(Part("Energy/EnergyBonus"))) << energy;
  }
}

TEST_F(MainScreen, TheEnergyCounterShowsFromTheFirstFrame) {
  // Nothing is run between Start and the checks, so a first refresh that waited for the usual
  // interval would fail here.
  Start([](PlayerData& player) { player.Energy = 30; });
  EXPECT_EQ(TextOf("Energy/LeaveCount"), "30/50");
  EXPECT_NEAR(FindAny(Part("Energy/Water"))->LocalPosition.y, -40, 1e-4);
}

TEST_F(MainScreen, ThePocketsThatFlyToTheMoneyDisplayArePooled) {
  Start();
  int arrived = 0;
  engine::Vec3 start = FindAny(CellPath(0))->Position();
  ThePage()->GenerateFlyRed(start, [&] { ++arrived; });
  ThePage()->GenerateFlyRed(start, [&] { ++arrived; });
  EXPECT_EQ(ThePage()->FlyReds().size(), 2u);
  // The flight ends between 0.45 and 0.55 seconds, so both callbacks are still due at the first
  // check and done at the second.
  Run(0.45);
  EXPECT_EQ(arrived, 0);
  Run(0.1);
  EXPECT_EQ(arrived, 2);
  ThePage()->GenerateFlyRed(start, [&] { ++arrived; });  // both still in use
  EXPECT_EQ(ThePage()->FlyReds().size(), 3u);
  // A pocket is not free as soon as it arrives, which is why the third flight needed a third
  // object. After this wait the fourth flight finds a free one, and the pool stays at three.
  Run(1.5);
  ThePage()->GenerateFlyRed(start, [&] { ++arrived; });
  EXPECT_EQ(ThePage()->FlyReds().size(), 3u);
  Run(0.6);
  // Four flights and four arrivals: a reused pocket reports to its new callback and does not
  // repeat the old one.
  EXPECT_EQ(arrived, 4);
}

TEST_F(MainScreen, InAuditModeMoneyArrivesSilentlyAndTheCashButtonsDoNothing) {
  // Audit mode is set before the scene starts, so the page is in it from its first frame.
  SDKManager::Instance()->SetInAudit(true);
  Start();
  for (const char* hidden : {"LevelUpRewardBtn", "OnlineRewardBtn", "SevenGoalBtn", "WinPhoneBtn",
                             "BonusBtn", "EveryDayWithDrawBtn", "BossRedPocketBtn", "WithDrawObj",
                             "SignBtn/SignAni", "HandBookBtn/HandbookAni"})
    EXPECT_FALSE(Shown(Part(hidden))) << hidden;
  bool arrived = false;
  // The callback runs within the call itself: no frame passes before the check, and no pocket is
  // made. Callers can therefore rely on it in audit mode too.
  ThePage()->GenerateFlyRed({}, [&] { arrived = true; });
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(ThePage()->FlyReds().empty());
  ThePage()->ShowJumpMoney(50, EGetMoneyType::Merge, false);
  EXPECT_FALSE(Shown(Part("JumpMoney")));

  engine::LogCapture log;
  for (const char* button : {"WithdrawBtn", "HeadBtn", "PigBtn"}) EXPECT_TRUE(Tap(Part(button)));
  for (const char* view : {"ui_withdraw", "ui_usercenter", "ui_pig"})
    EXPECT_FALSE(log.Contains(std::string("ui not exist : ") + view)) << view;
}

TEST_F(MainScreen, FeatureButtonsOpenTheirViewsByName) {
  Start();
  struct Case {
    const char* button;
    const char* view;
  };
  for (Case c : {Case{"TaskBtn", "ui_task"},
                 {"LevelUpRewardBtn", "ui_levelupreward"},
                 {"RouletteBtn", "ui_roulette"},
                 {"SignBtn", "ui_sign"},
                 {"WithdrawBtn", "ui_withdraw"},
                 {"HandBookBtn", "ui_handbook"},
                 {"WinPhoneBtn", "ui_winPhone"},
                 {"BonusBtn", "ui_bonus"},
                 {"HeadBtn", "ui_usercenter"},
                 {"EveryDayWithDrawBtn", "ui_withDrawVideo"},
                 {"PigBtn", "ui_pig"},
                 {"SevenGoalBtn", "ui_sevengoal"}}) {
    // A capture for each button, so that a missing view is counted against the button that asked
    // for it.
    engine::LogCapture log;
    EXPECT_TRUE(Tap(Part(c.button))) << c.button;
    EXPECT_EQ(CurrentView(), c.view) << c.button;
    EXPECT_EQ(log.Count("ui not exist"), 0) << c.button;
    // The view is closed and a frame run before the next round, so that the next tap meets the
    // page and not the view of the previous button.
    UIManager::Instance()->ReturnHome();
    engine.Step(Frame);
  }
  // Twelve buttons were tapped and twelve events reported, so a row added to the table above
  // changes this number.
  EXPECT_EQ(host.CountOf("uiEvent"), 12);
  EXPECT_EQ(host.CallsTo("uiEvent").front().Args.at(0), engine::HostValue(std::string("MainPage")));
}

// `time` is the cool-down time already passed in the record, in seconds, and `takenToday` the
// pockets already collected that day.
struct FlyPocketCase {
  float time;
  int takenToday;
  bool shown;
};

class FloatingPocket : public MainScreen, public ::testing::WithParamInterface<FlyPocketCase> {};

TEST_P(FloatingPocket, AppearsAfterItsCoolDownUpToTheDailyLimit) {
  SetConfig("FlyRedPocketCD", "30");
  Start([](PlayerData& player) {
    player.FlyRedPocketTime = GetParam().time;
    player.FlyRedPocketDailyCount = GetParam().takenToday;
  });
  EXPECT_EQ(Shown(Part("FlyReward")), GetParam().shown);
}

// The cases sit on both edges. With a cool-down of 30, 29.9 is too early and 30 is enough; nine
// pockets taken leave room for a tenth, while ten do not, however long the wait.
INSTANTIATE_TEST_SUITE_P(CoolDownAndLimit, FloatingPocket,
                         ::testing::Values(FlyPocketCase{29.9f, 0, false},
                                           FlyPocketCase{30, 0, true}, FlyPocketCase{30, 9, true},
                                           FlyPocketCase{40, 10, false}));

TEST_F(MainScreen, TakingTheFloatingPocketPaysFromTheDefaultRangeBothEndsIncluded) {
  // With both rows gone the page falls back on its own range, which the amounts below show to be
  // 100 to 200.
  RemoveConfig("FlyRedPocketMoneyMin");
  RemoveConfig("FlyRedPocketMoneyMax");
  SetConfig("FlyRedPocketCD", "1");
  Start([](PlayerData& player) { player.FlyRedPocketTime = 1; });
  ASSERT_TRUE(Shown(Part("FlyReward")));
  ASSERT_TRUE(Tap(Part("FlyReward")));
  EXPECT_FALSE(Shown(Part("FlyReward")));
  EXPECT_EQ(Player().FlyRedPocketDailyCount, 1);
  // The count is saved as soon as the pocket is taken, while the money view is still open.
  EXPECT_EQ(StoredRecord()->FlyRedPocketDailyCount, 1);
  ASSERT_NE(MoneyView(), nullptr);
  EXPECT_EQ(MoneyView()->Type(), EGetMoneyType::FlyRed);

  std::set<int> amounts;
  // The range has 101 amounts. If they are equally likely, 3000 draws miss a given one with a
  // chance of (100/101)^3000, about 1 in 10^13, so the check for all of them does not hang on the
  // seed.
  for (int i = 0; i < 3000; ++i) {
    UIManager::Instance()->ReturnHome();
    // Called directly, ClickFly pays every time: the cool-down and the daily limit decide whether
    // the pocket appears, not what a click does.
    ThePage()->ClickFly();
    amounts.insert(MoneyView()->Money());
  }
  EXPECT_EQ(*amounts.begin(), 100);
  EXPECT_EQ(*amounts.rbegin(), 200);
  EXPECT_EQ(amounts.size(), 101u);
}

TEST_F(MainScreen, TheOnlineBubbleCountsDownAndItsClaimPassesToTheNextReward) {
  // The first reward is due at 60 seconds of online time. Starting at 60 - 125.5 leaves 125.5 to
  // go, shown as 02:05, and the half second leaves room for the frames of the launch.
  Start([](PlayerData& player) { player.OnlineRewardData = {60.0f - 125.5f, 0}; });
  EXPECT_EQ(TextOf("OnlineRewardBtn/LeaveTime"), "02:05");
  EXPECT_FALSE(Shown(Part("OnlineRewardBtn/CanRewardOnline")));
  EXPECT_TRUE(Tap(Part("OnlineRewardBtn")));  // not yet: nothing happens
  EXPECT_EQ(CurrentView(), "");

  Player().OnlineRewardData.OnlineTime = 60;
  engine.Step(Frame);
  EXPECT_EQ(TextOf("OnlineRewardBtn/LeaveTime"), "");
  EXPECT_TRUE(Shown(Part("OnlineRewardBtn/CanRewardOnline")));
  EXPECT_TRUE(Tap(Part("OnlineRewardBtn")));
  ASSERT_NE(MoneyView(), nullptr);
  EXPECT_EQ(MoneyView()->Money(), 50);
  EXPECT_EQ(MoneyView()->Type(), EGetMoneyType::OnlineReward);
  // The claim is stored when the money view opens, not when its button is pressed. Until that
  // press the count towards the next reward stands still.
  EXPECT_EQ(StoredRecord()->OnlineRewardData.RewardedId, 1);
  EXPECT_FALSE(ThePage()->RefreshingOnlineReward());

  Run(2.1);
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "SmallGetBtn")));
  EXPECT_TRUE(ThePage()->RefreshingOnlineReward());
  // Pressing the view's button moves the page on to reward 2 and starts the count again.
  ASSERT_TRUE(ThePage()->NextOnlineReward());
  EXPECT_EQ(ThePage()->NextOnlineReward()->id, 2);
  engine.Step(Frame);
  EXPECT_FALSE(Shown(Part("OnlineRewardBtn/CanRewardOnline")));
}

TEST_F(MainScreen, TheOnlineBubbleHidesOnceTheChainIsExhausted) {
  // A RewardedId equal to the number of rows means that the last reward is taken. Reading the
  // number from the table keeps the test valid when rows are added.
  int rows = static_cast<int>(TableManager::GetTable<OnlineRewardTbl>()->list.size());
  Start([&](PlayerData& player) { player.OnlineRewardData = {0, rows}; });
  EXPECT_FALSE(Shown(Part("OnlineRewardBtn")));
}

// The parameter is true for a new player and false for a returning one.
class EntryViews : public MainScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(EntryViews, OnlyAReturningPlayerGetsTheSignInAndRouletteOpenedOnceOnEntry) {
  bool newPlayer = GetParam();
  engine::LogCapture log;
  // StartMain and not Start, because Start uses up the roulette spins and closes whatever has
  // opened.
  StartMain([&](PlayerData& player) {
    player.IsNewPlayer = newPlayer;
    player.InGuide = false;
  });
  Run(1);
  if (newPlayer) {
    EXPECT_EQ(CurrentView(), "");
    EXPECT_EQ(log.Count("ui not exist : ui_roulette"), 0);
    return;
  }
  // The sign-in view first; once it is closed, the roulette, and neither of them again.
  EXPECT_EQ(CurrentView(), "ui_sign");
  UIManager::Instance()->ReturnHome();
  Run(1);
  EXPECT_EQ(CurrentView(), "ui_roulette");
  UIManager::Instance()->ReturnHome();
  Run(1);
  EXPECT_EQ(CurrentView(), "");
  EXPECT_EQ(log.Count("ui not exist"), 0);
}

INSTANTIATE_TEST_SUITE_P(NewOrReturning, EntryViews, ::testing::Bool());

TEST_F(MainScreen, AGuideLeftUnfinishedRunsFirstAndTheEntryViewsWaitForItsEnd) {
  StartMain([](PlayerData& player) {
    player.IsNewPlayer = false;
    player.InGuide = true;
    player.GuideStep = 4;
  });
  Run(1);
  // Although the player is a returning one, the sign-in view is held back while the guide runs.
  EXPECT_EQ(CurrentView(), "");
  ASSERT_TRUE(Tap("GuideCanvas/Guide/DrawButton"));  // the guide ends on the withdrawal view
  EXPECT_EQ(CurrentView(), "ui_withdraw");
  // Closing the view the guide ended on is what lets the entry views begin, with the sign-in
  // first.
  UIManager::Instance()->CloseUI();
  Run(0.1);
  EXPECT_EQ(CurrentView(), "ui_sign");
}

TEST_F(MainScreen, TheBossButtonOffersPendingPocketsOrSaysThereAreNone) {
  Start();
  engine::LogCapture log;
  EXPECT_TRUE(Tap(Part("BossRedPocketBtn")));
  EXPECT_TRUE(log.Contains("toast:还没有可领取的Boss红包"));
  EXPECT_FALSE(Shown(Part("BossRedPocketBtn/BossRedPocketBg")));

  // The badge counts the pockets and does not add up their amounts: 100 and 120 show as 2.
  Player().BossRedPocketList = {100, 120};
  engine.Step(Frame);
  EXPECT_TRUE(Shown(Part("BossRedPocketBtn/BossRedPocketBg")));
  EXPECT_EQ(TextOf("BossRedPocketBtn/BossRedPocketBg/BossNum"), "2");
  EXPECT_TRUE(Tap(Part("BossRedPocketBtn")));
  EXPECT_EQ(CurrentView(), "ui_getbossmoney");
}

TEST_F(MainScreen, AfterTheSevenDaysTheirButtonSaysSo) {
  Start([](PlayerData& player) {
    player.SevenGoalDatas.StartTime = "2024-04-01";
    // A goal reached but not claimed would light the red point during the seven days, so its
    // absence below is due to their end.
    player.SevenGoalDatas.Goals.push_back({1, 1, 3, 3, SevenGoalItemData::Reached});
  });
  Run(0.2);
  EXPECT_FALSE(Shown(Part("SevenGoalBtn/SevenRed")));  // a goal left unclaimed leads nowhere
  engine::LogCapture log;
  EXPECT_TRUE(Tap(Part("SevenGoalBtn")));
  EXPECT_TRUE(log.Contains("toast:七日目标活动已经结束啦"));
  EXPECT_FALSE(log.Contains("ui_sevengoal"));
  EXPECT_TRUE(StoredRecord()->SevenGoalDatas.IsEnd);
}

TEST_F(MainScreen, RedPointsFollowWhatWaitsToBeCollected) {
  Start([](PlayerData& player) {
    player.SevenGoalDatas.Goals.push_back({1, 1, 3, 3, SevenGoalItemData::Reached});
    player.RouletteData.TodayCount = 0;
  });
  Run(0.2);
  // Makes sure there are spins left, without which the red point below would prove nothing.
  ASSERT_GT(Player().RouletteData.LeaveCount(), 0);
  EXPECT_TRUE(Shown(Part("RouletteBtn/RouletteRed")));
  EXPECT_TRUE(Shown(Part("SevenGoalBtn/SevenRed")));

  // Adding the spins left to those used brings the rest to zero, whatever the allowance is.
  Player().RouletteData.TodayCount += Player().RouletteData.LeaveCount();
  Player().SevenGoalDatas.Goals.back().Status = SevenGoalItemData::Claimed;
  Run(0.05);
  EXPECT_TRUE(Shown(Part("SevenGoalBtn/SevenRed")));  // refreshed every tenth of a second
  Run(0.1);
  EXPECT_FALSE(Shown(Part("SevenGoalBtn/SevenRed")));
  EXPECT_FALSE(Shown(Part("RouletteBtn/RouletteRed")));
}

TEST_F(MainScreen, TheRecommendationButtonAppearsFromItsLevel) {
  // This is Level, a different field from the PlayerLevel that the page shows as "Lv.". 9 is the
  // last value without the button and 10 the first with it.
  Start([](PlayerData& player) { player.Level = 9; });
  EXPECT_FALSE(Shown(Part("BoxBtn")));
  Player().Level = 10;
  engine.Step(Frame);
  EXPECT_TRUE(Shown(Part("BoxBtn")));
  EXPECT_TRUE(Tap(Part("BoxBtn")));
  // The recommendation list belongs to the host, so the tap shows up as one host call.
  EXPECT_EQ(host.CountOf("showRecommendationList"), 1);
}

}  // namespace
