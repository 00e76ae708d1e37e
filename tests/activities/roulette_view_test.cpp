/*
 * Plays the wheel in the running game: a test swaps in a wheel table, opens the view, taps its
 * button and steps frames until the wheel stops, then checks the player's data and the view on
 * screen. Giving weight to a single slot makes the draw certain, which the tests use wherever the
 * outcome must be known. The table is replaced before the view opens, and a spin runs to its end
 * before the next one starts. By default there are twenty spins and no video within reach; a test
 * that needs other limits calls Start again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/rect_utility.h"
#include "event_view_fixture.h"
#include "game/features/activities/roulette_view.h"
#include "game/features/pages/reward_view.h"
#include "game/rules/activities/seven_goal_type.h"
#include "game/rules/tables/roulette_tbl.h"

using namespace zorvik;

namespace {

struct Slot {
  int rewardType = 1;
  int count = 1;
  int weight = 0;
  int ad = 0;
};

// Eight wheel slots; a slot left out has weight 0 and pays one energy point.
std::string Wheel(std::map<int, Slot> slots) {
  // The map is a private copy, so reading it with operator[] cannot change the caller's slots.
  // Wheel({{6, {2, 120, 1, 0}}}) gives eight rows, of which only row 6 has weight and can be
  // drawn.
  std::string rows = "[";
  for (int index = 0; index < 8; ++index) {
    Slot slot = slots.count(index) ? slots[index] : Slot{};
    rows += (index ? "," : "") + std::string(R"({"index":)") + std::to_string(index) +
            R"(,"rewardType":)" + std::to_string(slot.rewardType) + R"(,"count":)" +
            std::to_string(slot.count) + R"(,"rewardName":"slot )" + std::to_string(index) +
            R"(","icon":"ui_icon_tlz","weight":)" + std::to_string(slot.weight) + R"(,"ad":)" +
            std::to_string(slot.ad) + "}";
  }
  return rows + "]";
}

class Roulette : public zorvik::testing::EventViewTest {
 protected:
  void SetUp() override {
    EventViewTest::SetUp();
    Start("20", "99");
  }
  // A returning player with `spins` a period, videos before the listed spins.
  void Start(const std::string& spins, const std::string& videoSpins) {
    SetConfig("RouletteCount", spins);
    SetConfig("RouletteAdCountList", videoSpins);
    StartDefended();
    // Spins again, and the wheel that then greets the player closed.
    Player().RouletteData = RouletteData();
    Run(0.2);
    UIManager::Instance()->ReturnHome();
  }
  RouletteView* View() { return Current<RouletteView>(); }
  // Runs frames of uneven lengths until the wheel stops; false when it never does.
  bool SpinToTheEnd() {
    const double frames[] = {1.0 / 60, 1.0 / 30, 0.05, 0.007, 0.1, 1.0 / 144};
    for (int frame = 0; frame < 5000; ++frame) {
      // A missing view counts as stopped too, because a reward can put another view on top of the
      // wheel. The wheel must therefore be open before the call, or true comes back at once.
      if (!View() || View()->CurrentState() == RouletteView::State::Stop) return true;
      engine.Step(frames[frame % 6]);
    }
    return false;
  }
  // The slot whose item stands nearest the pointer.
  int SlotUnderThePointer() {
    // Screen positions are compared instead of angles, so the check covers the layout of items and
    // pointer and the direction in which the wheel turns.
    engine::Vec2 pointer =
        engine::RectUtility::ScreenCenterOf(*engine.FindPath("ui_roulette//Pointer"));
    int nearest = -1;
    float best = 1e9f;
    for (int index = 0; index < 8; ++index) {
      engine::Vec2 at = engine::RectUtility::ScreenCenterOf(
          *engine.FindPath("ui_roulette//Item" + std::to_string(index)));
      float distance = std::hypot(at.x - pointer.x, at.y - pointer.y);
      if (distance < best) {
        best = distance;
        nearest = index;
      }
    }
    return nearest;
  }
  int RouletteTasks() { return Player().TaskData.GetTask("daily_3_1").Count; }
};

TEST_F(Roulette, TheWheelStopsWithTheDrawnSlotUnderThePointerForEverySlot) {
  const double frames[] = {1.0 / 60, 1.0 / 30, 0.05, 0.007, 0.1, 1.0 / 144};
  for (int slot = 0; slot < 8; ++slot) {
    ReplaceTable("Roulette", Wheel({{slot, {1, 1, 1, 0}}}));
    Open("ui_roulette");
    engine::GameObject* wheel = engine.FindPath("ui_roulette//Table");
    ASSERT_EQ(wheel->LocalRotation, 0);
    ASSERT_TRUE(TapPath("ui_roulette//Go"));
    ASSERT_EQ(View()->CurrentState(), RouletteView::State::Start);
    EXPECT_TRUE(ShownAt("ui_roulette/BigMask"));
    // Frames of uneven lengths; the angle is caught in the frame the wheel stops, before the
    // reward notice hides it.
    float stoppedAt = -1;
    // The slot number shifts the starting point in the list of frame lengths, so the spins meet
    // different sequences. A negative stoppedAt means still turning; the expected angles start at
    // 1800 and cannot be mistaken for it.
    for (int frame = 0; frame < 5000 && stoppedAt < 0; ++frame) {
      engine.Step(frames[(frame + slot) % 6]);
      if (View() == nullptr || View()->CurrentState() == RouletteView::State::Stop)
        stoppedAt = wheel->LocalRotation;
    }
    // Five full turns are 1800 degrees and each slot adds 45: slot 3 stops at 135 + 1800 = 1935.
    // The comparison is exact, so the last frame has to land on the target itself, however long
    // that frame was.
    EXPECT_EQ(stoppedAt, slot * 45 + 1800) << slot;
    EXPECT_EQ(CurrentView(), "ui_reward") << slot;
    // Item i stands where that angle brings it under the pointer.
    UIManager::Instance()->ReturnHome();
    UIManager::Instance()->ShowUI("ui_roulette");
    // The angle is set after the view is shown, because opening puts the wheel back to 0, as the
    // next round asserts.
    wheel->LocalRotation = stoppedAt;
    EXPECT_EQ(SlotUnderThePointer(), slot);
  }
}

TEST_F(Roulette, DrawsFollowTheWeightsAndSkipWeightZero) {
  // Weights out of 100; slots 1 and 4 are never drawn.
  const int weights[8] = {5, 0, 10, 20, 0, 15, 30, 20};
  std::map<int, Slot> slots;
  for (int index = 0; index < 8; ++index) slots[index] = {1, 1, weights[index], 0};
  ReplaceTable("Roulette", Wheel(slots));
  const auto* table = TableManager::GetTable<RouletteTbl>();
  constexpr int Draws = 50000;
  int drawn[8] = {};
  for (int i = 0; i < Draws; ++i) ++drawn[table->Random()->index];
  // Within 0.01 of each share: five standard deviations for the largest share.
  for (int index = 0; index < 8; ++index)
    EXPECT_NEAR(drawn[index] / double(Draws), weights[index] / 100.0, 0.01) << index;
  // The tolerance alone would let a slot of weight 0 be drawn up to 500 times, hence the exact
  // counts.
  EXPECT_EQ(drawn[1], 0);
  EXPECT_EQ(drawn[4], 0);

  // With no weight at all the draw still has to return a row, slot 0, and log a complaint. The
  // capture must exist before the draw to see it.
  ReplaceTable("Roulette", Wheel({}));
  engine::LogCapture log;
  EXPECT_EQ(TableManager::GetTable<RouletteTbl>()->Random()->index, 0);
  EXPECT_TRUE(log.Contains("权重随机配置有问题，请检查:RouletteConfig"));
}

TEST_F(Roulette, SpinsOfAPeriodAreSpentAtTheStartAndSomeNeedAVideo) {
  // Three spins a period, of which the second needs a video. The third is free again, since the
  // list names single spins and not a starting point.
  Start("3", "2");
  ReplaceTable("Roulette", Wheel({{2, {1, 1, 1, 0}}}));
  Open("ui_roulette");
  EXPECT_EQ(TextAt("ui_roulette//LeaveCount"), "本时段剩余次数：3");
  EXPECT_FALSE(ShownAt("ui_roulette//Go/AdObj"));
  EXPECT_EQ(engine.FindPath("ui_roulette//Go/GoText")->LocalPosition.x, 3);
  int goals = Player().SevenGoalDatas.GetTaskProgress(SevenGoalType::Roulette, 1);

  ASSERT_TRUE(TapPath("ui_roulette//Go"));
  // Spent before the reward is known, and saved.
  EXPECT_EQ(StoredRecord()->RouletteData.TodayCount, 1);
  EXPECT_EQ(StoredRecord()->SevenGoalDatas.GetTaskProgress(SevenGoalType::Roulette, 1), goals + 1);
  EXPECT_EQ(TextAt("ui_roulette//LeaveCount"), "本时段剩余次数：2");
  View()->OnGo();  // ignored while the wheel turns
  EXPECT_EQ(Player().RouletteData.TodayCount, 1);
  ASSERT_TRUE(SpinToTheEnd());

  Open("ui_roulette");
  EXPECT_TRUE(ShownAt("ui_roulette//Go/AdObj"));
  EXPECT_EQ(engine.FindPath("ui_roulette//Go/GoText")->LocalPosition.x, 18);
  ASSERT_TRUE(TapPath("ui_roulette//Go"));
  EXPECT_EQ(host.CallsTo("playVideoAd").back().Args.at(0), engine::HostValue(int64_t{2}));
  EXPECT_EQ(View()->CurrentState(), RouletteView::State::Stop);
  RefuseVideo();
  EXPECT_EQ(Player().RouletteData.TodayCount, 1);
  // The refused video has started nothing and spent nothing. Once the cool-down is over, a watched
  // video starts the spin and spends it without another tap on the button.
  AfterVideoCoolDown();
  ASSERT_TRUE(TapPath("ui_roulette//Go"));
  WatchVideo();
  EXPECT_EQ(Player().RouletteData.TodayCount, 2);
  ASSERT_TRUE(SpinToTheEnd());
  Open("ui_roulette");
  ASSERT_TRUE(TapPath("ui_roulette//Go"));
  ASSERT_TRUE(SpinToTheEnd());

  Open("ui_roulette");
  EXPECT_EQ(TextAt("ui_roulette//LeaveCount"), "本时段剩余次数：0");
  EXPECT_FALSE(Enabled("ui_roulette//Go"));
  {
    engine::LogCapture log;
    // The button is disabled now, so the method is called directly to reach its own check of the
    // count.
    View()->OnGo();
    EXPECT_TRUE(log.Contains(Toast("roulette_nocount")));
    EXPECT_EQ(View()->CurrentState(), RouletteView::State::Stop);
  }
  UIManager::Instance()->ReturnHome();
  Run(0.2);
  EXPECT_FALSE(ShownAt("MainPage//RouletteBtn/RouletteRed"));

  // Noon starts a new period.
  engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 5, 6, 12, 0, 5));
  Open("ui_roulette");
  EXPECT_EQ(TextAt("ui_roulette//LeaveCount"), "本时段剩余次数：3");
  EXPECT_TRUE(Enabled("ui_roulette//Go"));
}

TEST_F(Roulette, EachKindOfSlotPaysItsWay) {
  struct Case {
    Slot slot;
    std::string view;
    int energyGain;
  };
  // In order: money opens the money pop-up, energy marked with ad waits unpaid in a view of its
  // own, plain energy is paid by the time its notice shows, and type 3 brings no energy and leaves
  // the wheel on screen.
  for (const Case& c :
       {Case{{2, 120, 1, 0}, "ui_getmoney", 0}, Case{{1, 7, 1, 1}, "ui_adreward", 0},
        Case{{1, 7, 1, 0}, "ui_reward", 7}, Case{{3, 5, 1, 0}, "ui_roulette", 0}}) {
    ReplaceTable("Roulette", Wheel({{6, c.slot}}));
    Open("ui_roulette");
    int energy = Player().Energy;
    Player().TaskData.Tasks.clear();
    // Experience may fall back when a level is gained, so the level weighs 1000: level 1 with 90
    // gives 1090 and level 2 with 5 gives 2005, still an increase.
    int exp = Player().Exp + 1000 * Player().PlayerLevel;
    ASSERT_TRUE(TapPath("ui_roulette//Go"));
    ASSERT_TRUE(SpinToTheEnd());
    EXPECT_EQ(CurrentView(), c.view) << c.view;
    EXPECT_EQ(Player().Energy, energy + c.energyGain) << c.view;
    EXPECT_EQ(RouletteTasks(), 1) << c.view;
    EXPECT_GT(Player().Exp + 1000 * Player().PlayerLevel, exp) << c.view;
    if (auto* pop = Current<GetMoneyView>()) {
      EXPECT_EQ(pop->Money(), 120);
      EXPECT_EQ(pop->Type(), EGetMoneyType::Roulette);
    }
    if (auto* pop = Current<RewardView>()) {
      EXPECT_EQ(pop->Type(), ERewardType::Energy);
      EXPECT_EQ(pop->Amount(), 7);
    }
    Run(3);  // past the toast a plain slot leaves
  }
}

TEST_F(Roulette, ASpinCutShortByAViewOverTheWheelStillPays) {
  ReplaceTable("Roulette", Wheel({{3, {1, 6, 1, 0}}}));
  Open("ui_roulette");
  int energy = Player().Energy;
  ASSERT_TRUE(TapPath("ui_roulette//Go"));
  Run(0.5);
  UIManager::Instance()->ShowUI("ui_gamequit");  // the back key's question
  Run(1);
  // Closing the question brings up the reward notice, with the six energy already paid. Closing
  // the notice as well returns to a wheel at rest, which must not pay a second time.
  UIManager::Instance()->CloseUI();
  EXPECT_EQ(CurrentView(), "ui_reward");
  EXPECT_EQ(Player().Energy, energy + 6);
  UIManager::Instance()->CloseUI();
  EXPECT_EQ(CurrentView(), "ui_roulette");
  EXPECT_EQ(View()->CurrentState(), RouletteView::State::Stop);
  EXPECT_EQ(Player().Energy, energy + 6);  // once
}

TEST_F(Roulette, AReturningPlayerFindsTheWheelOpenOnEntryAndEveryButtonHasAPath) {
  engine::LogCapture log;
  StartMain([](PlayerData& player) {
    player.IsNewPlayer = false;
    player.InGuide = false;
    player.GuideStep = -1;
    // Today counts as signed, because the sign-in view otherwise opens by itself on the main page.
    player.SignData.SignTimeList = {engine::Clock::Now().ToString("yyyy-MM-dd")};
  });
  Run(0.5);
  EXPECT_EQ(CurrentView(), "ui_roulette");
  EXPECT_EQ(log.Count("ui not exist"), 0);
  ExpectButtonsReachable("ui_roulette");
  ASSERT_TRUE(TapPath("ui_roulette//BackBtn"));
  EXPECT_EQ(CurrentView(), "");
  ASSERT_TRUE(TapPath("MainPage//RouletteBtn"));
  EXPECT_EQ(CurrentView(), "ui_roulette");
  EXPECT_EQ(log.Count("ui not exist"), 0);
}

}  // namespace
