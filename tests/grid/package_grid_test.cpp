/*
 * Exercises the hero grid on the main scene: buying, merging, swapping, moving, selling, red bags,
 * the energy clock and the idle hints. The tests set up a player record and cells, act through
 * screen input, and then compare the cell, the battle hero of the same index and the stored
 * record, which have to agree. Timing matters throughout: a drag needs 0.6 seconds since the last
 * one, a merged cell changes its level after a short animation, and the money arrives later still.
 * The Run calls between actions step over these waits or stop just short of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/pointer_input.h"
#include "engine/ui/text.h"
#include "game/features/battle/battle_manager.h"
#include "game/features/battle/hero.h"
#include "game/features/grid/package_grid.h"
#include "game/features/grid/package_item.h"
#include "game/features/grid/package_item_container.h"
#include "game/features/pages/get_money_view.h"
#include "game/features/pages/reward_view.h"
#include "game/scenes/battlefield.h"
#include "support/main_scene_fixture.h"

using namespace zorvik;
using engine::PointerInput;

namespace {

class Grid : public zorvik::testing::MainSceneTest {
 protected:
  static constexpr int Cells = BattlefieldLayout::HeroSlotCount;

  PackageGrid* TheGrid() { return Find("GridCanvas/Grid")->GetComponent<PackageGrid>(); }
  static Hero* BattleHero(int index) {
    return BattleManager::Instance()->HeroList[static_cast<size_t>(index)].Get();
  }
  // Gives null when the open view is of another kind, so a test checks CurrentView before it uses
  // the result.
  RewardView* Reward() { return dynamic_cast<RewardView*>(UIManager::Instance()->CurrentUI()); }
  GetMoneyView* MoneyView() {
    return dynamic_cast<GetMoneyView*>(UIManager::Instance()->CurrentUI());
  }
  int TaskCount(const std::string& id) { return Player().TaskData.GetTask(id).Count; }
  // The record is read again on each call and kept in _stored, because the returned reference
  // points into it. The next call replaces the record, so use the reference before calling again.
  const ItemData& Stored(int cell) {
    _stored = StoredRecord();
    return _stored->ItemDatas.at(static_cast<size_t>(cell)).itemData;
  }
  // A screen point with nothing under it: between the battle's end line and the grid.
  static engine::Vec2 Nowhere() { return {360, 560}; }

 private:
  std::optional<PlayerData> _stored;
};

TEST_F(Grid, BuyingSpendsOneEnergyForAHeroOfTheShownLevelInTheLowestFreeCell) {
  // The player has level 4, 10 energy and a level-2 hero in cell 0, which makes cell 1 the lowest
  // free one.
  StartReturningPlayer(4, 10, {{0, 2}});
  int level = TheGrid()->CurrentBuyLevel();
  EXPECT_GE(level, 1);
  EXPECT_LE(level, 2);  // the hero row of level 4 sells levels 1 to 2
  int towers = TaskCount("daily_10_1");
  EXPECT_TRUE(Tap("GridTopCanvas/BuyBtn"));
  EXPECT_EQ(Player().Energy, 9);
  EXPECT_EQ(Cell(1)->CurrentType, ItemType::Item);
  EXPECT_EQ(Cell(1)->Level, level);
  EXPECT_EQ(BattleHero(1)->Level(), level);
  EXPECT_EQ(Stored(1).Level, level);
  EXPECT_EQ(StoredRecord()->Energy, 9);
  EXPECT_EQ(TaskCount("daily_10_1"), towers + 1);
  auto* label = Find("GridTopCanvas/BuyBtn/BuyItemLabel")->GetComponent<engine::Text>();
  // The label is compared with the offer as it stands after the purchase, not with the level just
  // bought, since the two need not be equal.
  EXPECT_EQ(label->GetText(), "招募" + std::to_string(TheGrid()->CurrentBuyLevel()) + "级英雄");
}

TEST_F(Grid, BuyingWithoutEnergyOffersEnergyButAFullGridSaysSoFirst) {
  StartReturningPlayer(4, 0);
  EXPECT_TRUE(Tap("GridTopCanvas/BuyBtn"));
  EXPECT_EQ(CurrentView(), "ui_getFreeEnergy");
  EXPECT_EQ(Cell(0)->CurrentType, ItemType::Cell);
  UIManager::Instance()->ReturnHome();

  // Energy is still 0, so both reasons to refuse now hold at once, and the view that opens shows
  // which is checked first.
  for (int i = 0; i < Cells; ++i) Cell(i)->Init(ItemType::Item, 1, 0);
  EXPECT_TRUE(Tap("GridTopCanvas/BuyBtn"));
  EXPECT_EQ(CurrentView(), "ui_tipsView");
  auto* text = Find(ViewPath("ui_tipsView", "DesLabel"))->GetComponent<engine::Text>();
  EXPECT_EQ(text->GetText(), "格子已经满了，合成或出售英雄后再招募吧");
  EXPECT_EQ(Player().Energy, 0);
}

// One setting of "RewardEnergLevel" with the energy the merge should add and the view it should
// open; an empty view means no pop-up.
struct NewLevelCase {
  const char* rewardEnergLevel;
  int energyGained;
  std::string view;
};

class NewHighestLevel : public Grid, public ::testing::WithParamInterface<NewLevelCase> {};

TEST_P(NewHighestLevel, AMergeRewardsAndRaisesTheWeakHeroes) {
  const NewLevelCase& c = GetParam();
  SetConfig("RewardEnergLevel", c.rewardEnergLevel);
  // Cells 0 and 1 hold the pair whose merge takes the best level from 5 to 6. Cells 2 and 3 hold
  // one hero below the new lowest buy level and one above it.
  StartReturningPlayer(5, 10, {{0, 5}, {1, 5}, {2, 1}, {3, 3}});
  int64_t money = Player().Money;
  int merges = TaskCount("daily_4_1");

  Drag(CellPath(0), CellPath(1));
  EXPECT_EQ(Player().Level, 6);
  EXPECT_EQ(Player().Energy, 10 + c.energyGained);
  EXPECT_EQ(CurrentView(), c.view);
  if (!c.view.empty()) {
    EXPECT_EQ(Reward()->Type(), ERewardType::Energy);
    EXPECT_EQ(Reward()->Amount(), 5);
  }
  EXPECT_EQ(TaskCount("daily_4_1"), merges + 1);
  EXPECT_EQ(Cell(0)->CurrentType, ItemType::Cell);
  EXPECT_FALSE(BattleHero(0)->Owner()->ActiveSelf());
  // The drop updates the player's level, the task count and the emptied source cell at once, but
  // the target cell keeps showing 5 until the animation ends. The checks after the next Run see it
  // at 6.
  EXPECT_EQ(Cell(1)->Level, 5);  // the merge step is still playing
  EXPECT_EQ(Stored(0).ItemType, ItemType::Cell);

  Run(0.35);
  EXPECT_EQ(Cell(1)->Level, 6);
  EXPECT_EQ(BattleHero(1)->Level(), 6);
  EXPECT_EQ(Cell(2)->Level, 2);  // below the new row's lowest buy level
  EXPECT_EQ(BattleHero(2)->Level(), 2);
  EXPECT_EQ(Cell(3)->Level, 3);
  EXPECT_EQ(Stored(1).Level, 6);
  EXPECT_EQ(Stored(2).Level, 2);

  // The merge's red pocket reaches the money display half a second after the drop.
  Run(0.2);
  // The two waits add up to 0.55 seconds, just past the pocket's arrival. The amount varies, so a
  // range of 3 to 6 is accepted.
  EXPECT_GE(Player().Money, money + 3);
  EXPECT_LE(Player().Money, money + 6);
  EXPECT_EQ(StoredRecord()->Money, Player().Money);
}

// The new level must be above the setting, not equal to it: 6 is above 5 and pays 5 energy, while
// 6 against 6 pays nothing and opens no view.
INSTANTIATE_TEST_SUITE_P(RewardEnergLevel, NewHighestLevel,
                         ::testing::Values(NewLevelCase{"5", 5, "ui_reward"},
                                           NewLevelCase{"6", 0, ""}));

// Level 72 cannot be merged further. The dragged hero is used up for 20 energy, 3 + 20 = 23, the
// other stays at 72, and the merge task does not count it.
TEST_F(Grid, TwoHeroesOfTheTopLevelPayEnergyAndOneOfThemStays) {
  StartReturningPlayer(72, 3, {{4, 72}, {9, 72}});
  int merges = TaskCount("daily_4_1");
  Drag(CellPath(4), CellPath(9));
  EXPECT_EQ(Cell(4)->CurrentType, ItemType::Cell);
  EXPECT_EQ(Cell(9)->Level, 72);
  EXPECT_EQ(Player().Energy, 3 + 20);
  ASSERT_EQ(CurrentView(), "ui_reward");
  EXPECT_EQ(Reward()->Type(), ERewardType::MaxLevel);
  EXPECT_EQ(Reward()->Amount(), 20);
  EXPECT_EQ(TaskCount("daily_4_1"), merges);
  // Waits longer than a merge animation takes, so a delayed rise above 72 would show up here.
  Run(0.5);
  EXPECT_EQ(Cell(9)->Level, 72);
  EXPECT_EQ(Player().Level, 72);
}

TEST_F(Grid, DroppingOnAnotherLevelSwapsAndOnAnEmptyCellMoves) {
  StartReturningPlayer(6, 3, {{0, 3}, {1, 4}});
  Drag(CellPath(0), CellPath(1));
  EXPECT_EQ(Cell(0)->Level, 4);
  EXPECT_EQ(Cell(1)->Level, 3);
  EXPECT_EQ(BattleHero(0)->Level(), 4);
  EXPECT_EQ(BattleHero(1)->Level(), 3);
  EXPECT_EQ(Stored(0).Level, 4);
  EXPECT_EQ(Stored(1).Level, 3);

  // Without this wait the second drag would start too soon after the first and be ignored.
  Run(0.6);
  Drag(CellPath(1), CellPath(6));
  EXPECT_EQ(Cell(1)->CurrentType, ItemType::Cell);
  EXPECT_FALSE(BattleHero(1)->Owner()->ActiveSelf());
  EXPECT_EQ(Cell(6)->Level, 3);
  EXPECT_EQ(BattleHero(6)->Level(), 3);
  EXPECT_EQ(Stored(6).Level, 3);
}

TEST_F(Grid, ADragStartedWithinSixTenthsOfTheLastOneIsIgnored) {
  StartReturningPlayer(6, 3, {{0, 3}});
  Drag(CellPath(0), CellPath(5));
  ASSERT_EQ(Cell(5)->Level, 3);

  // At 0.5 seconds the press is refused. The further 0.2 seconds bring the total to about 0.7
  // since the real drag, so the second attempt also shows that a refused drag does not start the
  // wait afresh.
  Run(0.5);
  BeginDrag(CellPath(5));
  PointerInput::Move(CenterOf(Find(CellPath(6))));
  EXPECT_FALSE(Shown("GridTopCanvas/DragItem"));
  EXPECT_FALSE(Shown("GridTopCanvas/SellObj"));
  PointerInput::Release(CenterOf(Find(CellPath(6))));
  engine.Step(Frame);
  EXPECT_EQ(Cell(5)->Level, 3);
  EXPECT_EQ(Cell(6)->CurrentType, ItemType::Cell);

  Run(0.2);
  BeginDrag(CellPath(5));
  PointerInput::Move(CenterOf(Find(CellPath(6))));
  EXPECT_TRUE(Shown("GridTopCanvas/DragItem"));
  EXPECT_TRUE(Shown("GridTopCanvas/SellObj"));
  EXPECT_TRUE(Shown(CellPath(5) + "/LevelObj"));  // the hero stays in its cell meanwhile
  PointerInput::Release(CenterOf(Find(CellPath(6))));
  engine.Step(Frame);
  EXPECT_EQ(Cell(6)->Level, 3);
  EXPECT_FALSE(Shown("GridTopCanvas/DragItem"));
}

TEST_F(Grid, ADropOnNothingOnItsOwnCellOrOnABagPutsTheHeroBack) {
  StartReturningPlayer(6, 3, {{0, 3}, {1, 3}});
  PackageItemContainer::Instance().AddMoneyItem();
  ASSERT_EQ(Cell(2)->CurrentType, ItemType::Bag);
  // Makes sure the chosen point really has nothing under it; otherwise the first drop below would
  // test something else.
  ASSERT_FALSE(PointerInput::Raycast(Nowhere()).IsValid());

  DragTo(CellPath(0), Nowhere());
  Run(0.6);
  // The drop point lies 30 units off the centre each way, so the pointer does move although it
  // ends on the cell it came from.
  DragTo(CellPath(0), CenterOf(Find(CellPath(0))) + engine::Vec2{30, 30});
  Run(0.6);
  Drag(CellPath(0), CellPath(2));
  EXPECT_EQ(Cell(0)->Level, 3);
  EXPECT_TRUE(BattleHero(0)->Owner()->ActiveSelf());
  EXPECT_EQ(Cell(1)->Level, 3);
  EXPECT_EQ(Cell(2)->CurrentType, ItemType::Bag);
  EXPECT_EQ(Player().Level, 6);
  EXPECT_FALSE(Shown(CellPath(1) + "/OutLine"));
}

// The outline marks cell 1, which holds the same level as the dragged hero. The level-4 hero and
// the dragged hero's own cell stay unmarked, and the release clears the mark without waiting for a
// frame.
TEST_F(Grid, AnEqualHeroIsOutlinedWhileDragging) {
  StartReturningPlayer(6, 3, {{0, 3}, {1, 3}, {2, 4}});
  BeginDrag(CellPath(0));
  PointerInput::Move(CenterOf(Find(CellPath(5))));
  EXPECT_TRUE(Shown(CellPath(1) + "/OutLine"));
  EXPECT_FALSE(Shown(CellPath(2) + "/OutLine"));
  EXPECT_FALSE(Shown(CellPath(0) + "/OutLine"));
  PointerInput::Release(CenterOf(Find(CellPath(5))));
  EXPECT_FALSE(Shown(CellPath(1) + "/OutLine"));
}

TEST_F(Grid, APopUpAskedForDuringADragWaitsForTheDrop) {
  StartReturningPlayer(6, 3, {{0, 3}, {1, 3}});
  BeginDrag(CellPath(0));
  // The request comes in the middle of the drag. It has to be kept rather than dropped: the view
  // opens on the frame after the release, and the merge from 3 to 4 still completes.
  UIManager::Instance()->ShowUI("ui_tipsView", {std::string("boss")});
  engine.Step(Frame);
  EXPECT_EQ(CurrentView(), "") << "the view would take the drop";
  PointerInput::Move(CenterOf(Find(CellPath(1))));
  PointerInput::Release(CenterOf(Find(CellPath(1))));
  engine.Step(Frame);
  EXPECT_EQ(CurrentView(), "ui_tipsView");
  Run(0.5);
  EXPECT_EQ(Cell(1)->Level, 4) << "the drop merged";
}

// The price is the hero's level, so a level-7 hero sells for 7. Nothing is removed or paid until
// the pop-up is answered: closing it leaves the hero in the cell and in battle.
TEST_F(Grid, SellingThroughThePopUpPaysTheLevelAndClosingKeepsTheHero) {
  StartReturningPlayer(9, 3, {{3, 7}});
  Drag(CellPath(3), "GridTopCanvas/SellObj");  // shown once the drag has begun
  ASSERT_EQ(CurrentView(), "ui_getmoney");
  EXPECT_EQ(MoneyView()->Type(), EGetMoneyType::Sell);
  EXPECT_EQ(MoneyView()->Money(), 7);
  EXPECT_TRUE(Shown(ViewPath("ui_getmoney", "GetBtn")));
  EXPECT_TRUE(Tap(ViewPath("ui_getmoney", "CloseBtn")));
  EXPECT_EQ(Cell(3)->Level, 3 + 4);
  EXPECT_TRUE(BattleHero(3)->Owner()->ActiveSelf());

  // Lets the drag lock run out, since the cancelled sale began with a drag too.
  Run(0.6);
  int64_t money = Player().Money;
  Drag(CellPath(3), "GridTopCanvas/SellObj");
  ASSERT_EQ(CurrentView(), "ui_getmoney");
  EXPECT_TRUE(Tap(ViewPath("ui_getmoney", "GetBtn")));
  EXPECT_EQ(Player().Money, money + 7);
  EXPECT_EQ(Cell(3)->CurrentType, ItemType::Cell);
  EXPECT_FALSE(BattleHero(3)->Owner()->ActiveSelf());
  EXPECT_EQ(Stored(3).ItemType, ItemType::Cell);
  EXPECT_EQ(StoredRecord()->Money, money + 7);
}

TEST_F(Grid, ARedBagFallsOnTheFirstFrameAfterItsPeriod) {
  // An equal minimum and maximum take the chance out of the period, so it is exactly 10 seconds.
  // The bag must be absent at 9.95 and present at 10.05.
  SetConfig("PackageMoneyTimeMin", "10");
  SetConfig("PackageMoneyTimeMax", "10");
  StartReturningPlayer(6, 3, {{0, 3}});
  EXPECT_FLOAT_EQ(TheGrid()->MoneyItemMaxTime(), 10);
  Run(9.95);
  EXPECT_EQ(PackageItemContainer::Instance().GetBagCount(), 0);
  Run(0.1);
  EXPECT_EQ(PackageItemContainer::Instance().GetBagCount(), 1);
  EXPECT_EQ(Cell(1)->CurrentType, ItemType::Bag);
  EXPECT_EQ(Stored(1).ItemType, ItemType::Bag);
}

TEST_F(Grid, TheEnergyClockStopsAtTheCapButRewardsMayPassIt) {
  // With one point every 2 seconds, 48 becomes 49 at 2.05 and 50 at 4.05. The extra 0.05 keeps
  // each check clear of the moment the point is added.
  SetConfig("CreateEnergyTime", "2");
  StartReturningPlayer(6, 48);
  Run(2.05);
  EXPECT_EQ(Player().Energy, 49);
  Run(2);
  EXPECT_EQ(Player().Energy, 50);
  Run(4);
  EXPECT_EQ(Player().Energy, 50);
  // Sets energy above the cap, as a reward might. The clock must neither add to 57 nor pull it
  // back to 50.
  Player().Energy = 57;
  Run(2);
  EXPECT_EQ(Player().Energy, 57);
}

// A player's level and guide state, with whether both idle hints should appear for them.
struct HintCase {
  int level;
  bool inGuide;
  bool shown;
};

class IdleHints : public Grid, public ::testing::WithParamInterface<HintCase> {};

TEST_P(IdleHints, ShowOnlyForNewPlayersOutsideTheGuide) {
  const HintCase& c = GetParam();
  SDKManager::Instance()->SetInAudit(true);  // keeps the guide's overlay out of the way
  StartMain([&](PlayerData& player) {
    player.IsNewPlayer = false;
    player.Level = c.level;
    player.InGuide = c.inGuide;
    // Signed in today, so the sign-in view does not open over the grid.
    player.SignData.SignTimeList = {engine::Clock::Now().ToString("yyyy-MM-dd")};
    SpendRouletteSpins(player);  // nor the roulette
  });
  // The hint is due after 5 idle seconds, so it is looked for at 4.9 and again at 5.1.
  Run(4.9);
  EXPECT_FALSE(Shown("GridTopCanvas/BuyGuide"));
  Run(0.2);
  EXPECT_EQ(Shown("GridTopCanvas/BuyGuide"), c.shown);

  // A pair on the grid: the hand slides from the first hero toward its equal.
  Cell(2)->Init(ItemType::Item, 1, 0);
  Cell(7)->Init(ItemType::Item, 1, 0);
  EXPECT_TRUE(Tap("GridTopCanvas/BuyBtn"));  // a press hides the buy hint
  Run(5.1);
  EXPECT_EQ(Shown("GridTopCanvas/MergeGuide"), c.shown);
  EXPECT_FALSE(Shown("GridTopCanvas/BuyGuide"));
  if (c.shown) {
    engine::GameObject* hand = Find("GridTopCanvas/MergeGuide");
    engine::Vec3 from = Find(CellPath(2))->Position();
    // The hand's distance from the first hero is measured twice, half a second apart. A gain of
    // 100 units means a speed of 200 a second; the tolerance of 4 allows for whole frames.
    float moved = engine::Vec3::Distance(hand->Position(), from);
    Run(0.5);
    EXPECT_NEAR(engine::Vec3::Distance(hand->Position(), from) - moved, 100, 4);
  }
}

// Level 8 is the last that still gets the hints and 9 the first that does not. The level-3 player
// would qualify by level but is still in the guide.
INSTANTIATE_TEST_SUITE_P(LevelAndGuide, IdleHints,
                         ::testing::Values(HintCase{8, false, true}, HintCase{9, false, false},
                                           HintCase{3, true, false}));

}  // namespace
