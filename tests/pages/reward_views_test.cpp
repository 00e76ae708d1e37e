/*
 * Drives the reward pop-ups, the free energy offer, the message box and the toast inside a running
 * main scene, by opening views with arguments, letting time run and tapping widgets. The ad reward
 * and the free energy view pay only after a watched video, and the ad reward then hands over to
 * the plain reward view, which announces and pays nothing. Results are read from the widgets, the
 * player, the stored record and the ad calls counted by the host. Taps on locked buttons have to
 * wait, so most tests run the clock past the lock before they close a view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/features/pages/get_free_energy_view.h"
#include "game/features/pages/reward_view.h"
#include "game/features/pages/tips_page.h"
#include "game/rules/records/e_reward_type.h"
#include "game/services/ui/tips_view.h"
#include "support/main_scene_fixture.h"

using namespace zorvik;

namespace {

// Gives each test a player with 10 energy and no open view. The helpers read widgets by view name,
// and they expect the widget and its component to exist.
class RewardPopUps : public zorvik::testing::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    // The 10 is the energy later sums start from: 10 + 8 gives 18 after the ad reward, 10 + 10
    // gives 20 after the free energy.
    StartReturningPlayer(6, 10);
    engine.Step(Frame);
    // Leaves no view open, so a CurrentView() of "" later means that the view under test has
    // closed.
    UIManager::Instance()->ReturnHome();
  }

  std::string TextOf(const std::string& view, const std::string& widget) {
    return FindAny(ViewPath(view, widget))->GetComponent<engine::Text>()->GetText();
  }
  // An image without a sprite gives "", which is what a kind with no icon is expected to show.
  std::string IconOf(const std::string& view) {
    auto sprite = FindAny(ViewPath(view, "ItemIcon"))->GetComponent<engine::Image>()->GetSprite();
    return sprite ? sprite->Name : "";
  }
  // Null when the current view is of another class, so tests that reach the reward through a video
  // assert CurrentView() first.
  RewardView* Reward() { return dynamic_cast<RewardView*>(UIManager::Instance()->CurrentUI()); }
  UIArgs CurrentArgs() { return UIManager::Instance()->History().back()._objs; }
};

TEST_F(RewardPopUps, TheRewardPopUpDescribesEachKind) {
  struct Case {
    int type;
    std::string des;
    std::string icon;
    std::string num;
  };
  const std::vector<Case> cases = {
      {0, "恭喜获得体力", "ui_icon_tlz", "12"},
      {1, "恭喜获得金币", "ui_icon_reward_money", "12"},
      {2, "两位满级英雄合体，奖励体力", "ui_icon_tlz", "12"},
      {3, "恭喜获得手机碎片", "ui_icon_ysj_3", "12"},
      {4, "恭喜获得红包碎片", "ui_icon_ysj_4", "12"},
      {9, "", "", "7"},  // any other kind: nothing described, the number left as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Fills the widgets with a known energy reward before each case. Kind 9 must then clear the
    // description and icon, yet keep this 7 although 12 is passed.
    UIManager::Instance()->ShowUI("ui_reward", {ERewardType::Energy, 7});
    UIManager::Instance()->ReturnHome();
    UIManager::Instance()->ShowUI("ui_reward", {c.type, 12});
    EXPECT_EQ(TextOf("ui_reward", "Des"), c.des);
    EXPECT_EQ(IconOf("ui_reward"), c.icon);
    EXPECT_EQ(TextOf("ui_reward", "Num"), c.num);
    UIManager::Instance()->ReturnHome();
  }
  // Money changes its icon in audit: the case above expects ui_icon_reward_money for the same
  // kind.
  SDKManager::Instance()->SetInAudit(true);
  UIManager::Instance()->ShowUI("ui_reward", {ERewardType::Money, 12});
  EXPECT_EQ(IconOf("ui_reward"), "ui_icon1_zuanshi");
}

TEST_F(RewardPopUps, AFeedAdLocksTheClaimAndHidesTheCloseButtonForAWhile) {
  UIManager::Instance()->ShowUI("ui_reward", {ERewardType::Energy, 5});
  // The ad is requested on opening, without any time having run.
  EXPECT_EQ(host.CountOf("showFeedAd"), 1);
  auto* sure = FindAny(ViewPath("ui_reward", "SureButton"))->GetComponent<engine::Button>();
  EXPECT_FALSE(sure->Interactable);
  EXPECT_FALSE(Shown(ViewPath("ui_reward", "CloseBtn")));
  Tap(ViewPath("ui_reward", "SureButton"));  // a disabled button takes no click
  EXPECT_EQ(CurrentView(), "ui_reward");
  // The two runs bracket the end of the lock: still closed at 2.45 seconds, open at 2.55. Other
  // tests run 2.6 before tapping for the same reason.
  Run(2.45);
  EXPECT_FALSE(sure->Interactable);
  Run(0.1);
  EXPECT_TRUE(sure->Interactable);
  EXPECT_TRUE(Shown(ViewPath("ui_reward", "CloseBtn")));
  EXPECT_TRUE(Tap(ViewPath("ui_reward", "CloseBtn")));
  EXPECT_EQ(CurrentView(), "");
}

TEST_F(RewardPopUps, OnlyARewardNotPaidByAVideoMayBeFollowedByAnInterstitial) {
  // A delay of 0.5 lies between the checks at 0.45 and 0.55 seconds below.
  SetConfig("RewardViewInteractionAdDelaySeconds", "0.5");
  struct Case {
    const char* chance;
    UIArgs args;
    int interstitials;
  };
  std::vector<Case> cases;
  cases.push_back({"1", {ERewardType::Energy, 5}, 1});
  // The third argument marks the reward as paid by a video, which rules out the interstitial even
  // at chance 1.
  cases.push_back({"1", {ERewardType::Energy, 5, true}, 0});
  cases.push_back({"0", {ERewardType::Energy, 5}, 0});
  for (const Case& c : cases) {
    // Joins the chance and the number of arguments, so the three cases read "12", "13" and "02" in
    // a failure.
    SCOPED_TRACE(c.chance + std::to_string(c.args.size()));
    SetConfig("RewardViewInteractionAdPro", c.chance);
    // Calls are counted from here, so an interstitial of the case before is not added to this one.
    host.ClearCalls();
    UIManager::Instance()->ShowUI("ui_reward", c.args);
    EXPECT_EQ(Reward()->PaidByVideo(), c.args.size() == 3);
    Run(0.45);
    EXPECT_EQ(host.CountOf("showInteractionAd"), 0);
    Run(0.1);
    EXPECT_EQ(host.CountOf("showInteractionAd"), c.interstitials);
    UIManager::Instance()->ReturnHome();
  }

  // Closing before the delay cancels it.
  SetConfig("RewardViewInteractionAdPro", "1");
  host.ClearCalls();
  UIManager::Instance()->ShowUI("ui_reward", {ERewardType::Energy, 5});
  // Closes at 0.2 seconds, then runs to 1.2, well past the 0.5 delay, so a timer that had survived
  // the closing would show up in the count.
  Run(0.2);
  UIManager::Instance()->ReturnHome();
  Run(1);
  EXPECT_EQ(host.CountOf("showInteractionAd"), 0);
}

TEST_F(RewardPopUps, ClosingAMoneyRewardPlaysTheArrivalEffectsOnly) {
  // An energy reward goes first as the counterexample: closing it must not start the money effect.
  UIManager::Instance()->ShowUI("ui_reward", {ERewardType::Energy, 5});
  Run(2.6);
  ASSERT_TRUE(Tap(ViewPath("ui_reward", "SureButton")));
  EXPECT_FALSE(Shown("MainCanvas/MainPage/JumpMoney"));

  // Noted before the reward opens, to prove at the end that neither the view nor its effects touch
  // the balance.
  int64_t money = Player().Money;
  UIManager::Instance()->ShowUI("ui_reward", {ERewardType::Money, 321});
  Run(2.6);
  ASSERT_TRUE(Tap(ViewPath("ui_reward", "SureButton")));
  EXPECT_EQ(CurrentView(), "");
  EXPECT_TRUE(Shown("MainCanvas/MainPage/JumpMoney"));
  EXPECT_TRUE(Shown("MainCanvas/MainPage/FlyRed2"));
  EXPECT_EQ(
      FindAny("MainCanvas/MainPage/JumpMoney/AddValue")->GetComponent<engine::Text>()->GetText(),
      "+321");
  Run(1);
  EXPECT_FALSE(Shown("MainCanvas/MainPage/JumpMoney"));
  EXPECT_EQ(Player().Money, money);  // the effects pay nothing
}

TEST_F(RewardPopUps, TheAdRewardPaysEnergyAfterItsVideoAndAnnouncesAnyKind) {
  UIManager::Instance()->ShowUI("ui_adreward", {ERewardType::Energy, 8});
  EXPECT_EQ(TextOf("ui_adreward", "Num"), "8");
  EXPECT_EQ(IconOf("ui_adreward"), "ui_icon_tlz");
  // The offer says what the video brings; the congratulation waits for the payment.
  EXPECT_EQ(TextOf("ui_adreward", "Des"), "观看一段视频，免费领取体力");
  Run(2.6);
  ASSERT_TRUE(Tap(ViewPath("ui_adreward", "AdSureButton")));
  // A refused video must leave the offer open and the energy at 10, so that the same button can be
  // tapped again.
  RefuseVideo();
  EXPECT_EQ(CurrentView(), "ui_adreward");
  EXPECT_EQ(Player().Energy, 10);
  ASSERT_TRUE(Tap(ViewPath("ui_adreward", "AdSureButton")));
  WatchVideo();
  EXPECT_EQ(Player().Energy, 18);
  // The payment has to be in the stored record as well, not just in the live player.
  EXPECT_EQ(StoredRecord()->Energy, 18);
  ASSERT_EQ(CurrentView(), "ui_reward");
  EXPECT_EQ(Reward()->Type(), ERewardType::Energy);
  EXPECT_TRUE(Reward()->PaidByVideo());
  EXPECT_EQ(TextOf("ui_reward", "Des"), "恭喜获得体力");

  UIManager::Instance()->ReturnHome();
  int64_t money = Player().Money;
  UIManager::Instance()->ShowUI("ui_adreward", {ERewardType::Money, 40});
  EXPECT_EQ(TextOf("ui_adreward", "Des"), "");
  Run(3.1);
  ASSERT_TRUE(Tap(ViewPath("ui_adreward", "AdSureButton")));
  WatchVideo();
  // Only energy is paid by this view. For money it announces the 40 and changes neither balance,
  // so whoever opens it with another kind cannot count on a payment.
  EXPECT_EQ(Player().Money, money);
  EXPECT_EQ(Player().Energy, 18);
  ASSERT_EQ(CurrentView(), "ui_reward");
  EXPECT_EQ(Reward()->Type(), ERewardType::Money);
  EXPECT_EQ(Reward()->Amount(), 40);
  EXPECT_TRUE(Reward()->PaidByVideo());
}

TEST_F(RewardPopUps, FreeEnergyComesWithAVideoAndCountsTheTask) {
  UIManager::Instance()->ShowUI("ui_getFreeEnergy");
  EXPECT_EQ(TextOf("ui_getFreeEnergy", "Count"), "10");
  EXPECT_EQ(TextOf("ui_getFreeEnergy", "Des"), "观看一段视频，免费领取体力");
  Run(2.6);
  // The task is compared with this starting count. One refusal and one watched video follow, and
  // the expected count + 1 shows that the refusal adds nothing.
  int count = Player().TaskData.GetTask("daily_1_1").Count;
  ASSERT_TRUE(Tap(ViewPath("ui_getFreeEnergy", "SureBtn")));
  RefuseVideo();
  EXPECT_EQ(CurrentView(), "ui_getFreeEnergy");
  EXPECT_EQ(Player().Energy, 10);
  ASSERT_TRUE(Tap(ViewPath("ui_getFreeEnergy", "SureBtn")));
  WatchVideo();
  EXPECT_EQ(Player().Energy, 20);
  EXPECT_EQ(StoredRecord()->Energy, 20);
  EXPECT_EQ(Player().TaskData.GetTask("daily_1_1").Count, count + 1);
  // Unlike the ad reward, this view closes without opening a reward pop-up after it.
  EXPECT_EQ(CurrentView(), "");
}

TEST_F(RewardPopUps, TheMessageBoxShowsItsArgumentAsText) {
  auto* box = dynamic_cast<TipsPage*>(UIManager::Instance()->FindUI("ui_tipsView"));
  ASSERT_NE(box, nullptr);
  std::vector<std::string> shown;
  // Collects each message as the box reports it, so the last check covers both the order and the
  // number of openings.
  box->OnShown = [&](const std::string& message) { shown.push_back(message); };
  UIManager::Instance()->ShowUI("ui_tipsView", {std::string("满了")});
  EXPECT_EQ(TextOf("ui_tipsView", "DesLabel"), "满了");
  UIManager::Instance()->ReturnHome();
  // A number is accepted as well as a string and is shown as its digits.
  UIManager::Instance()->ShowUI("ui_tipsView", {42});
  EXPECT_EQ(TextOf("ui_tipsView", "DesLabel"), "42");
  Run(2.6);
  ASSERT_TRUE(Tap(ViewPath("ui_tipsView", "SureBtn")));
  EXPECT_EQ(CurrentView(), "");
  EXPECT_EQ(shown, (std::vector<std::string>{"满了", "42"}));  // told once per opening
}

TEST_F(RewardPopUps, ANewToastReplacesTheOneOnScreenThenFloatsUpAndFades) {
  TipsView* tips = TipsView::Instance();
  ASSERT_NE(tips, nullptr);
  auto* text = FindAny("TipsCanvas/Tips/TipsText")->GetComponent<engine::Text>();
  TipsView::Show("first", {0, 50, 0});
  Run(0.3);
  // Arrives while the first toast is still up, with its own height and an opaque red, so text,
  // position and colour must all be taken from the new call.
  TipsView::Show("second", {0, 10, 0}, {1, 0, 0, 1});
  EXPECT_EQ(text->GetText(), "second");
  EXPECT_EQ(text->Owner()->LocalPosition.y, 10);
  EXPECT_EQ(text->GetColor().a, 1);
  EXPECT_TRUE(Shown("TipsCanvas/Tips/Bg"));

  double hold = TipsView::HoldSeconds("second");
  Run(hold - 0.05);  // still held where it started
  EXPECT_EQ(text->Owner()->LocalPosition.y, 10);
  // Finishes the hold and goes halfway through the float. The text should have risen about half of
  // Distance() and lost about half its alpha; the tolerances allow for easing and frame steps.
  Run(0.05 + tips->ShowTime / 2);
  EXPECT_NEAR(text->Owner()->LocalPosition.y, 10 + tips->Distance() / 2, 3 + tips->Distance() / 8);
  EXPECT_NEAR(text->GetColor().a, 0.5f, 0.1f);
  // The fade changes alpha alone, so the red given above stays at 1.
  EXPECT_EQ(text->GetColor().r, 1);

  Run(tips->ShowTime / 2 + 0.05);
  EXPECT_FALSE(tips->Showing());
  EXPECT_FALSE(Shown("TipsCanvas/Tips/TipsText"));
  EXPECT_FALSE(Shown("TipsCanvas/Tips/Bg"));
  // The end of a toast puts position and alpha back, so the next one does not start from where
  // this one drifted.
  EXPECT_EQ(text->Owner()->LocalPosition, engine::Vec3{});
  EXPECT_EQ(text->GetColor().a, 1);
}

TEST_F(RewardPopUps, AToastShownOverAFadingOneStartsOpaque) {
  auto* text = FindAny("TipsCanvas/Tips/TipsText")->GetComponent<engine::Text>();
  auto* bg = FindAny("TipsCanvas/Tips/Bg")->GetComponent<engine::Image>();
  TipsView::Show("first");
  Run(TipsView::HoldSeconds("first") + TipsView::Instance()->ShowTime / 2);
  // Guards the setup: unless the first toast is really fading here, the opaque result below would
  // prove nothing.
  ASSERT_LT(text->GetColor().a, 0.9f);
  TipsView::Show("second");  // in the current colour, which is the fading one
  // Short enough to fall within the hold of the second toast, where nothing may have faded yet.
  Run(0.2);
  EXPECT_EQ(text->GetText(), "second");
  EXPECT_EQ(text->GetColor().a, 1);
  EXPECT_EQ(bg->GetColor().a, 1);
}

// A toast stays opaque for as long as its text takes to read, and its plate holds every line.
TEST_F(RewardPopUps, AToastIsHeldForItsLengthOnAPlateThatHoldsAllItsLines) {
  // The bounds are seconds of hold. Where both are equal the hold is fixed exactly, as with 2 for
  // the short text and 7 for the 200 letters.
  struct Case {
    std::string tips;
    int lines;
    double atLeast;
    double atMost;
  };
  // Lines come from wrapping as well as from line breaks: the 200 letters hold no break and still
  // count as 6, while the short English text gets its 2 from the break.
  const std::vector<Case> cases = {
      {"签到成功", 1, 2, 2},
      {"提现进度还没满，观看视频、完成上面的任务都能增加进度", 2, 4, 6},
      {"first line\nsecond", 2, 2.5, 4},
      {std::string(200, 'x'), 6, 7, 7},
  };
  auto* text = FindAny("TipsCanvas/Tips/TipsText")->GetComponent<engine::Text>();
  auto* bg = FindAny("TipsCanvas/Tips/Bg")->GetComponent<engine::Image>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tips);
    EXPECT_EQ(TipsView::LineCount(c.tips), c.lines);
    double hold = TipsView::HoldSeconds(c.tips);
    EXPECT_GE(hold, c.atLeast);
    EXPECT_LE(hold, c.atMost);

    TipsView::Show(c.tips);
    // The text box must grow with the line count, so 6 lines need at least 6 times LineHeight, and
    // the plate must be taller than the text.
    EXPECT_GE(text->Owner()->Size.y, TipsView::LineHeight * static_cast<float>(c.lines));
    EXPECT_GT(bg->Owner()->Size.y, text->Owner()->Size.y);
    // Stops 0.1 seconds before the hold ends. The toast is therefore still up when the next case
    // replaces it.
    Run(hold - 0.1);
    EXPECT_TRUE(Shown("TipsCanvas/Tips/TipsText"));
    EXPECT_EQ(text->GetColor().a, 1);
    EXPECT_EQ(bg->GetColor().a, 1);
  }
}

}  // namespace
