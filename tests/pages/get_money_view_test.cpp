/*
 * Plays the money pop-ups against the full main scene: a test opens a view by name, taps its
 * buttons, lets game time run and answers the ad, then compares the player's money, the stored
 * record and the view that follows. The fixture's three counters tell which of the callbacks
 * handed to "ui_getmoney" ran. Ad outcomes are given by hand after the tap, so a test can look at
 * the state between asking for an ad and its end. Amounts add up within a test, because the player
 * stays the same across its openings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/features/grid/package_item_container.h"
#include "game/features/pages/get_money_view.h"
#include "game/features/pages/reward_view.h"
#include "game/rules/tables/hero_tbl.h"
#include "game/services/ui/localization_manager.h"
#include "support/main_scene_fixture.h"

using namespace zorvik;

namespace {

class RedPocketPopUps : public zorvik::testing::MainSceneTest {
 protected:
  // The base class has to set up first. One frame runs before ReturnHome, so that what entry opens
  // is on the stack when it is emptied and a test starts with no view open.
  void SetUp() override {
    MainSceneTest::SetUp();
    StartReturningPlayer(6, 10);
    engine.Step(Frame);
    UIManager::Instance()->ReturnHome();  // the sign-in view asked for on entry is not ours
  }

  // Opens "ui_getmoney" with actions that count how often each ran.
  void Open(int amount, EGetMoneyType type) {
    // The arguments go by position: amount, source, then the actions for closing, for a plain
    // claim and for a claim by video.
    UIManager::Instance()->ShowUI("ui_getmoney",
                                  {amount, type, std::function<void()>([this] { ++closed; }),
                                   std::function<void()>([this] { ++got; }),
                                   std::function<void()>([this] { ++gotByVideo; })});
  }

  bool ButtonShown(const std::string& name) { return Shown(ViewPath("ui_getmoney", name)); }
  // Goes through the names in a fixed order, so an expected list must keep that order too:
  // "CloseBtn" before "AdGetBtn".
  std::vector<std::string> VisibleButtons() {
    std::vector<std::string> shown;
    for (const char* name : {"CloseBtn", "GetBtn", "AdGetBtn", "AdDoubleGetBtn", "SmallGetBtn"})
      if (ButtonShown(name)) shown.push_back(name);
    return shown;
  }
  // Null while another kind of view is on top, so assert CurrentView() first where the result is
  // dereferenced.
  RewardView* Reward() { return dynamic_cast<RewardView*>(UIManager::Instance()->CurrentUI()); }
  // The arguments "ui_reward" was shown with.
  UIArgs RewardArgs() { return UIManager::Instance()->History().back()._objs; }

  void PlaceBags(int count) {
    for (int i = 0; i < count; ++i) PackageItemContainer::Instance().AddMoneyItem();
  }

  // GoogleTest builds a new fixture for each test, so these start at 0; within a test they are
  // running totals over its openings.
  int closed = 0;
  int got = 0;
  int gotByVideo = 0;
};

TEST_F(RedPocketPopUps, TheLayoutFollowsSourceAmountAndBags) {
  struct Case {
    EGetMoneyType type;
    int amount;
    int bags;
    std::vector<std::string> now;
    std::vector<std::string> afterTwoSeconds;
  };
  // The rows sit on both sides of each switch. Task changes from the doubling offer to a single
  // video at 500. Sell has the plain button at 1 as well as at 100000. Board asks for a video with
  // two bags and not with three, and the Task limit plays no part: 10 brings no doubling and 10000
  // still gets the plain button.
  const std::vector<Case> cases = {
      {EGetMoneyType::Task, 499, 0, {"AdDoubleGetBtn"}, {"AdDoubleGetBtn", "SmallGetBtn"}},
      {EGetMoneyType::Task, 500, 0, {"AdGetBtn"}, {"CloseBtn", "AdGetBtn"}},
      {EGetMoneyType::Sell, 100000, 0, {"CloseBtn", "GetBtn"}, {"CloseBtn", "GetBtn"}},
      {EGetMoneyType::Sell, 1, 0, {"CloseBtn", "GetBtn"}, {"CloseBtn", "GetBtn"}},
      {EGetMoneyType::Board, 10, 2, {"AdGetBtn"}, {"CloseBtn", "AdGetBtn"}},
      {EGetMoneyType::Board, 10000, 3, {"CloseBtn", "GetBtn"}, {"CloseBtn", "GetBtn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.amount));
    // Empties the board, or the bags of one row would count in the next: the last row would see
    // five instead of three.
    for (int i = 0; i < PackageItemContainer::Instance().CellCount(); ++i)
      Cell(i)->Init(ItemType::Cell, 0, 0);
    PlaceBags(c.bags);
    Open(c.amount, c.type);
    EXPECT_EQ(VisibleButtons(), c.now);
    // 1.9 s is just short of the two-second delay and the further 0.2 s passes it, so a late
    // button that comes too early or too late fails.
    Run(1.9);
    EXPECT_EQ(VisibleButtons(), c.now);
    Run(0.2);
    EXPECT_EQ(VisibleButtons(), c.afterTwoSeconds);
    UIManager::Instance()->ReturnHome();
  }
}

TEST_F(RedPocketPopUps, BelowTheLimitAVideoDoublesAndTheSmallButtonPaysThePlainAmount) {
  int64_t money = Player().Money;
  Open(499, EGetMoneyType::Task);
  EXPECT_EQ(Find(ViewPath("ui_getmoney", "AdDoubleGetBtn/AdDoubleGetCount"))
                ->GetComponent<engine::Text>()
                ->GetText(),
            "998");
  EXPECT_EQ(
      Find(ViewPath("ui_getmoney", "MoneyIcon"))->GetComponent<engine::Image>()->GetSprite()->Name,
      "ui_icon_reward_money");
  // The pop-up names where the money comes from, as the money records do.
  std::string record = LocalizationManager::GetStringOf("redRecord_2");
  // The expected text is the part of the record before its first comma; without a comma, find
  // returns npos and substr keeps the whole string.
  EXPECT_EQ(Find(ViewPath("ui_getmoney", "Source"))->GetComponent<engine::Text>()->GetText(),
            record.substr(0, record.find(',')));
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "AdDoubleGetBtn")));
  EXPECT_EQ(host.CountOf("playVideoAd"), 1);
  // The tap only asks for the video; the money waits for its end.
  EXPECT_EQ(Player().Money, money);
  WatchVideo();
  EXPECT_EQ(Player().Money, money + 998);
  EXPECT_EQ(StoredRecord()->Money, money + 998);
  EXPECT_EQ(gotByVideo, 1);
  ASSERT_EQ(CurrentView(), "ui_reward");
  EXPECT_EQ(Reward()->Amount(), 998);
  EXPECT_TRUE(Reward()->PaidByVideo());

  UIManager::Instance()->ReturnHome();
  // A second offer to the same player: the small button adds 499 to the 998 already paid, 1497 in
  // all. It is one of the late buttons, hence the 2.1 s.
  Open(499, EGetMoneyType::Task);
  Run(2.1);
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "SmallGetBtn")));
  EXPECT_EQ(Player().Money, money + 998 + 499);
  EXPECT_EQ(got, 1);
  EXPECT_FALSE(Reward()->PaidByVideo());
  EXPECT_EQ(closed, 0);
}

TEST_F(RedPocketPopUps, AtTheLimitOnlyAVideoPaysAndClosingPaysNothing) {
  int64_t money = Player().Money;
  Open(500, EGetMoneyType::Task);
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "AdGetBtn")));
  RefuseVideo();  // a refused video leaves the offer open
  EXPECT_EQ(CurrentView(), "ui_getmoney");
  EXPECT_EQ(Player().Money, money);
  Run(3.1);  // past the video cool-down
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "AdGetBtn")));
  WatchVideo();
  EXPECT_EQ(Player().Money, money + 500);
  EXPECT_EQ(gotByVideo, 1);

  UIManager::Instance()->ReturnHome();
  // Closing runs its own action and leaves the balance at the 500 from the first offer.
  Open(500, EGetMoneyType::Task);
  Run(2.1);
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "CloseBtn")));
  EXPECT_EQ(CurrentView(), "");
  EXPECT_EQ(Player().Money, money + 500);
  EXPECT_EQ(closed, 1);
}

TEST_F(RedPocketPopUps, APlainBagClaimWithAFullScreenAdPaysOnlyWhenTheAdEnds) {
  auto& heroes = const_cast<HeroTbl&>(*TableManager::GetTable<HeroTbl>());
  // Each row gets the same value, so the result does not depend on which one is read for this
  // player.
  for (auto& row : heroes.list) row.LittleRedPocketPro = 100;
  // Three bags bring up the plain "GetBtn" for a Board pocket.
  PlaceBags(3);
  int64_t money = Player().Money;
  Open(30, EGetMoneyType::Board);
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "GetBtn")));
  EXPECT_EQ(host.CountOf("playFullScreen"), 1);
  EXPECT_EQ(Player().Money, money);
  EXPECT_EQ(got, 0);
  EndFullScreenAd();
  EXPECT_EQ(Player().Money, money + 30);
  EXPECT_EQ(got, 1);
  ASSERT_EQ(CurrentView(), "ui_reward");
  // The plain action ran, yet the reward is marked as paid by an ad, which keeps an interstitial
  // from following it.
  EXPECT_TRUE(Reward()->PaidByVideo());
}

TEST_F(RedPocketPopUps, InAuditModeTheMoneyIsPaidAtOnce) {
  SDKManager::Instance()->SetInAudit(true);
  int64_t money = Player().Money;
  int exp = Player().Exp;
  // Audit mode must be on before this call: showing the view already pays and moves on to
  // "ui_reward", with no tap.
  Open(700, EGetMoneyType::Task);
  EXPECT_EQ(Player().Money, money + 700);
  EXPECT_EQ(Player().Exp, exp + 3);  // "LevelUpExp_5", taking money
  EXPECT_EQ(got, 1);
  EXPECT_EQ(gotByVideo, 0);
  EXPECT_EQ(closed, 0);
  ASSERT_EQ(CurrentView(), "ui_reward");
  // Kind and amount only; the third argument, the video mark, is left out.
  EXPECT_EQ(RewardArgs().size(), 2u);

  UIManager::Instance()->ReturnHome();
  // With the plain action empty, the claim falls to the video action. Calling an empty
  // std::function would throw, so the view has to check before it calls.
  UIManager::Instance()->ShowUI(
      "ui_getmoney", {20, EGetMoneyType::Sign, std::function<void()>(), std::function<void()>(),
                      std::function<void()>([this] { ++gotByVideo; })});
  EXPECT_EQ(gotByVideo, 1);
  EXPECT_EQ(StoredRecord()->Money, money + 720);
}

TEST_F(RedPocketPopUps, ABossPocketLeavesTheListOnlyWhenItsVideoSucceeds) {
  Player().BossRedPocketList = {150, 90};
  int64_t money = Player().Money;
  UIManager::Instance()->ShowUI("ui_getbossmoney");
  EXPECT_FALSE(Shown(ViewPath("ui_getbossmoney", "CloseButton")));
  EXPECT_EQ(host.CountOf("showFeedAd"), 1);
  Run(2.1);
  ASSERT_TRUE(Tap(ViewPath("ui_getbossmoney", "CloseButton")));
  EXPECT_EQ(Player().BossRedPocketList, (std::vector<int32_t>{150, 90}));

  // Closing kept both pockets, so the 150 is on offer again.
  UIManager::Instance()->ShowUI("ui_getbossmoney");
  ASSERT_TRUE(Tap(ViewPath("ui_getbossmoney", "GetMoneyButton")));
  RefuseVideo();
  EXPECT_EQ(Player().BossRedPocketList.size(), 2u);
  Run(3.1);
  ASSERT_TRUE(Tap(ViewPath("ui_getbossmoney", "GetMoneyButton")));
  WatchVideo();
  // The front pocket is the one paid: {150, 90} becomes {90}, in the live player and in the stored
  // record.
  EXPECT_EQ(Player().Money, money + 150);
  EXPECT_EQ(Player().BossRedPocketList, (std::vector<int32_t>{90}));
  EXPECT_EQ(StoredRecord()->BossRedPocketList, (std::vector<int32_t>{90}));
  ASSERT_EQ(CurrentView(), "ui_reward");
  EXPECT_EQ(Reward()->Type(), ERewardType::Money);
  EXPECT_EQ(Reward()->Amount(), 150);

  Player().BossRedPocketList.clear();
  UIManager::Instance()->ReturnHome();
  UIManager::Instance()->ShowUI("ui_getbossmoney");
  // Counted before the tap, as the taps above have already asked for videos; with an empty list
  // the number must not move.
  int videos = host.CountOf("playVideoAd");
  ASSERT_TRUE(Tap(ViewPath("ui_getbossmoney", "GetMoneyButton")));
  EXPECT_EQ(host.CountOf("playVideoAd"), videos);
}

}  // namespace
