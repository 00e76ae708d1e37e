/*
 * Checks the list of level-up rewards: which rows it shows, what claiming each kind does, and
 * where the list opens. A money row goes through the money pop-up and is recorded once that has
 * paid, while a withdrawal row is recorded at the tap and pays no coins. Both grant experience,
 * which can raise the level. Small tables set by the fixtures keep the sums easy to follow, and
 * claims are checked in the player, the stored record and the widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/features/pages/get_money_view.h"
#include "game/features/progression/level_up_reward_view.h"
#include "game/rules/tables/level_up_tbl.h"
#include "progression_fixture.h"

using namespace zorvik;

namespace {

// Works on a ten-level table with three reward rows, so that item positions and experience sums
// are known in advance.
class LevelUpRewards : public zorvik::testing::ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    // Ten points leave each level; levels 2 and 5 pay money, level 4 leads to a withdrawal.
    SetRows<LevelUpTbl>({{1, 10, 0, 0, 0},
                         {2, 10, 1, 100, 5},
                         {3, 10, 0, 0, 0},
                         {4, 10, 2, 500, 3},
                         {5, 10, 1, 300, 25},
                         {6, 10, 0, 0, 0},
                         {7, 10, 0, 0, 0},
                         {8, 10, 0, 0, 0},
                         {9, 10, 0, 0, 0},
                         {10, 10, 0, 0, 0}});
    SetConfig("LevelUpExp_5", "0");  // a paid pop-up grants no experience of its own here
  }

  // Experience starts at 0, so what a test reads afterwards is exactly what the claimed row
  // granted, less the points used up by levels gained.
  void OpenRewards(int playerLevel) {
    StartPlayer(playerLevel);
    Player().Exp = 0;
    Open("ui_levelupreward");
  }
  // The index counts from 1 in list order, highest level first, so Item1 is the row of level 5.
  static std::string Item(int index, const std::string& part) {
    return ViewPath("ui_levelupreward", "Scroll/Grid/Item" + std::to_string(index) + "/" + part);
  }
  // Item index of the row for `level`: the rows are listed 5, 4, 2.
  static int ItemOf(int level) { return level == 5 ? 1 : (level == 4 ? 2 : 3); }
  // Reaches the row's component itself, for checks that a tap cannot make, such as calling the
  // claim after its button is hidden.
  LevelUpRewardItem* ItemFor(int level) {
    return FindAny(ViewPath("ui_levelupreward", "Scroll/Grid/Item" + std::to_string(ItemOf(level))))
        ->GetComponent<LevelUpRewardItem>();
  }
  // Compares the button's material with the shared gray one, so it tells how the button looks, not
  // whether it takes a tap.
  bool Grey(int level) {
    return FindAny(Item(ItemOf(level), "RewardBtn"))
               ->GetComponent<engine::Image>()
               ->GetMaterial() == AtlasManager::Instance()->GrayMaterial;
  }
  // Claims the pop-up's money without a video. The plain button is tapped only after EscapeSeconds
  // have passed, and the notice that follows must be closed to get back to the list.
  void TakePlainly() {
    Run(GetMoneyView::EscapeSeconds + 0.1);
    ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "SmallGetBtn")));
    UIManager::Instance()->CloseUI();  // the reward notice
  }
};

TEST_F(LevelUpRewards, ListsTheRewardRowsHighestFirstWithTheirStates) {
  OpenRewards(4);
  // Of the ten table rows only levels 5, 4 and 2 carry a reward.
  ASSERT_EQ(Current<LevelUpRewardView>()->Items.size(), 3u);
  EXPECT_EQ(TextOf(Item(1, "Desc")), Format("levelupreward_desc", {5}));
  EXPECT_EQ(TextOf(Item(2, "Desc")), Format("levelupreward_desc", {4}));
  EXPECT_EQ(TextOf(Item(3, "Desc")), Format("levelupreward_desc", {2}));
  EXPECT_EQ(TextOf(Item(1, "RewardCount")), Format("levelupreward_rewardtype1", {300}));
  // A withdrawal row pays no coins, so its text promises none.
  EXPECT_EQ(TextOf(Item(2, "RewardCount")), Text("levelupreward_rewardtype2"));
  EXPECT_EQ(TextOf(Item(2, "RewardCount")).find("500"), std::string::npos);
  EXPECT_EQ(TextOf(Item(1, "RewardExpCount")), Format("levelupreward_exp", {25}));
  EXPECT_EQ(TextOf(ViewPath("ui_levelupreward", "Header/Level1")), "4");
  EXPECT_EQ(TextOf(ViewPath("ui_levelupreward", "Header/Level2")), "4");
  // At level 4 only the row of level 5 is out of reach, so it alone is grey.
  EXPECT_TRUE(Grey(5));
  EXPECT_FALSE(Grey(4));
  EXPECT_FALSE(Grey(2));
  EXPECT_FALSE(host.CallsTo("showBannerAd").empty());
  // Rows without a reward count neither for the list nor for the red point.
  EXPECT_FALSE((LevelUpRewardData{{2, 4}}.HasRedPoint(4)));
  // Level 4 is reached but only 2 is recorded, so the row of level 4 still waits.
  EXPECT_TRUE((LevelUpRewardData{{2}}.HasRedPoint(4)));
  // At level 1 no reward row has been reached, so an empty record alone does not raise the point.
  EXPECT_FALSE(LevelUpRewardData{}.HasRedPoint(1));
}

TEST_F(LevelUpRewards, AMoneyRowIsRecordedOnceThePopUpHasPaidAndThenRefused) {
  OpenRewards(3);
  int64_t money = Player().Money;
  ASSERT_TRUE(Tap(Item(ItemOf(2), "RewardBtn")));
  auto* popUp = Current<GetMoneyView>();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->Money(), 100);
  EXPECT_EQ(popUp->Type(), EGetMoneyType::LevelUp);
  TakePlainly();
  EXPECT_EQ(Player().Money, money + 100);
  EXPECT_EQ(Player().LevelUpRewardData.RewardRecords, std::vector<int32_t>{2});
  // Row 2 grants 5 points. That is under the 10 needed to leave level 3, so the level stays and
  // all 5 remain.
  EXPECT_EQ(Player().Exp, 5);
  EXPECT_EQ(StoredRecord()->LevelUpRewardData.RewardRecords, std::vector<int32_t>{2});
  EXPECT_EQ(CurrentView(), "ui_levelupreward");
  EXPECT_TRUE(Shown(Item(ItemOf(2), "Finished")));
  EXPECT_FALSE(Shown(Item(ItemOf(2), "RewardBtn")));

  // The button is hidden by now, so the handler is called directly to show that it refuses a
  // second claim by itself.
  ItemFor(2)->OnClickGetAward();
  EXPECT_EQ(Toast(), Text("levelupreward_rewarded"));
  EXPECT_EQ(Player().Money, money + 100);
  ASSERT_TRUE(Tap(Item(ItemOf(5), "RewardBtn")));
  EXPECT_EQ(Toast(), Format("levelupreward_cannotreward", {5, 3}));  // what level it needs
  EXPECT_EQ(CurrentView(), "ui_levelupreward");
}

TEST_F(LevelUpRewards, TheListOpensAtTheFirstClaimableRowOrTheNextLevelToReach) {
  // RowToShow needs only these rows and a player, so the cases run without opening the view.
  std::vector<LevelUpConfig> rows = LevelUpRewardView::RewardRows();  // levels 5, 4, 2
  struct Case {
    int playerLevel;
    std::vector<int32_t> claimed;
    size_t shown;
  };
  for (const Case& c : {Case{1, {}, 2},          // nothing reached: level 2 is next
                        Case{4, {}, 1},          // 4 and 2 claimable: 4 comes first
                        Case{4, {4}, 2},         // 2 still claimable, below the claimed 4
                        Case{4, {2, 4}, 0},      // both claimed: 5 is next
                        Case{9, {2, 4, 5}, 0}})  // all claimed: the top
  {
    SCOPED_TRACE(c.playerLevel);
    PlayerData player;
    player.PlayerLevel = c.playerLevel;
    player.LevelUpRewardData.RewardRecords = c.claimed;
    // This index counts from 0, unlike the item paths: a result of 2 is the row of level 2, which
    // is Item3.
    EXPECT_EQ(LevelUpRewardView::RowToShow(rows, player), c.shown);
  }
}

TEST_F(LevelUpRewards, ThePopUpClosedWithoutTakingLeavesTheRowClaimable) {
  OpenRewards(3);
  ASSERT_TRUE(Tap(Item(ItemOf(2), "RewardBtn")));
  // The video is refused and the pop-up closed, so nothing is paid. The row must not be recorded,
  // or the player would lose the reward.
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "AdDoubleGetBtn")));
  RefuseVideo();
  UIManager::Instance()->CloseUI();
  EXPECT_EQ(CurrentView(), "ui_levelupreward");
  EXPECT_TRUE(Player().LevelUpRewardData.RewardRecords.empty());
  EXPECT_TRUE(Shown(Item(ItemOf(2), "RewardBtn")));
  EXPECT_TRUE(Player().LevelUpRewardData.HasRedPoint(Player().PlayerLevel));
}

TEST_F(LevelUpRewards, TheGrantedExperienceCanRaiseTheLevelShownAfterThePopUp) {
  OpenRewards(7);
  ASSERT_TRUE(Tap(Item(ItemOf(5), "RewardBtn")));
  TakePlainly();
  // 25 points at level 7 with 10 to leave each level: two levels up, 5 points left.
  EXPECT_EQ(Player().PlayerLevel, 9);
  EXPECT_EQ(Player().Exp, 5);
  // The header has to follow the new level when the pop-up closes, without the list being opened
  // again.
  EXPECT_EQ(TextOf(ViewPath("ui_levelupreward", "Header/Level1")), "9");
  // 5 of the 10 points of level 9 fill half the bar.
  EXPECT_FLOAT_EQ(SliderOf(ViewPath("ui_levelupreward", "Header/Exp")), 0.5f);
}

TEST_F(LevelUpRewards, AWithdrawalRowIsUsedOnceAndLeadsToTheWithdrawalView) {
  StartPlayer(4);
  for (bool audit : {false, true}) {
    SCOPED_TRACE(audit ? "under review" : "released");
    // Each pass starts again with level 2 already claimed, so the red point can only come from row
    // 4 and must go out once that is used.
    Player().LevelUpRewardData.RewardRecords = {2};
    Player().PlayerLevel = 4;
    Player().Exp = 0;
    SDKManager::Instance()->SetInAudit(audit);
    Open("ui_levelupreward");
    int64_t money = Player().Money;
    ASSERT_TRUE(Player().LevelUpRewardData.HasRedPoint(4));
    ASSERT_TRUE(Tap(Item(ItemOf(4), "RewardBtn")));
    // In audit the row is used up just the same, but the player stays on the list instead of being
    // led to the withdrawal.
    EXPECT_EQ(CurrentView(), audit ? "ui_levelupreward" : "ui_withdraw");
    EXPECT_EQ(Player().LevelUpRewardData.RewardRecords, (std::vector<int32_t>{2, 4}));
    // The row's 3 points are granted in both passes, while its 500 never reaches the money.
    EXPECT_EQ(Player().Exp, 3);
    EXPECT_EQ(Player().Money, money);
    EXPECT_FALSE(Player().LevelUpRewardData.HasRedPoint(4));
    EXPECT_EQ(StoredRecord()->LevelUpRewardData.RewardRecords, (std::vector<int32_t>{2, 4}));
    // Audit is switched off before the list opens again, so the text and icon below are checked in
    // the same state in both passes.
    SDKManager::Instance()->SetInAudit(false);
    Open("ui_levelupreward");
    EXPECT_TRUE(Shown(Item(ItemOf(4), "Finished")));
    EXPECT_EQ(TextOf(Item(ItemOf(4), "RewardCount")), Text("levelupreward_rewardtype2"));
    EXPECT_EQ(ItemFor(4)->RewardIcon->GetSprite(),
              AtlasManager::Instance()->GetSprite("ui_icon_reward_yuan"));
  }
}

// Enough rows that the list scrolls: every even level up to 40 pays money.
class LongLevelUpList : public zorvik::testing::ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    std::vector<LevelUpConfig> rows;
    // Gives 20 reward rows of 100 coins each, with no experience, so a claim cannot change the
    // player's level.
    for (int32_t level = 1; level <= 40; ++level)
      rows.push_back({level, 10, level % 2 == 0 ? 1 : 0, level % 2 == 0 ? 100 : 0, 0});
    SetRows<LevelUpTbl>(rows);
    SetConfig("LevelUpExp_5", "0");
  }
  // Valid for even levels only. Level 40 gives (42 - 40) / 2 = 1, the top row, level 6 gives 18
  // and level 2 gives 20.
  static std::string Item(int level) {
    return ViewPath("ui_levelupreward", "Scroll/Grid/Item" + std::to_string((42 - level) / 2));
  }
  // Whether the whole row of `level` is inside the list's viewport.
  bool Whole(int level) {
    engine::ScrollRect* scroll = Current<LevelUpRewardView>()->Scroll.Get();
    engine::GameObject* row = FindAny(Item(level));
    // Half the height, because the row's centre is measured from the middle of the viewport and
    // each edge is compared with plus or minus this value.
    float viewport = scroll->Owner()->Size.y / 2;
    float centre = scroll->ContentPosition().y + row->LocalPosition.y;
    // Both edges must lie inside, with half a unit allowed for rounding, so a row cut off at
    // either end does not count.
    return centre + row->Size.y / 2 <= viewport + 0.5f &&
           centre - row->Size.y / 2 >= -viewport - 0.5f;
  }
};

TEST_F(LongLevelUpList, OpensAtTheFirstClaimableRowAndKeepsItsPlaceAfterAClaim) {
  // Level 7 makes 6, 4 and 2 claimable. Level 6 comes first and sits at item 18, far enough down
  // that the list has to scroll.
  StartPlayer(7);
  Player().Exp = 0;
  Open("ui_levelupreward");
  EXPECT_TRUE(Whole(6));
  // With the top row out of sight, the view must have scrolled; a list short enough to show
  // everything would pass the check above by itself.
  EXPECT_FALSE(Whole(40));
  engine::Vec2 place = Current<LevelUpRewardView>()->Scroll->ContentPosition();

  ASSERT_TRUE(Tap(Item(6) + "/RewardBtn"));
  Run(GetMoneyView::EscapeSeconds + 0.1);
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "SmallGetBtn")));
  UIManager::Instance()->CloseUI();  // the reward notice
  ASSERT_EQ(CurrentView(), "ui_levelupreward");
  EXPECT_EQ(Player().LevelUpRewardData.RewardRecords, std::vector<int32_t>{6});
  // The refresh after the claim must not scroll on to level 4, although that is now the first
  // claimable row.
  EXPECT_EQ(Current<LevelUpRewardView>()->Scroll->ContentPosition(), place);

  // Opened again, it starts at the next claimable row.
  ASSERT_TRUE(Tap(ViewPath("ui_levelupreward", "CloseBtn")));
  Open("ui_levelupreward");
  // Only a fresh opening moves the list: 6 is claimed, so it starts at 4.
  EXPECT_TRUE(Whole(4));
}

}  // namespace
