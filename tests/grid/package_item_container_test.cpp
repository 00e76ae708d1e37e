/*
 * Runs the package grid inside the live main scene and checks that a cell, the battle hero of the
 * same index and the stored player record agree. A test starts a player, changes cells through
 * Init, the container or taps, and then reads the result from the objects or the store. The
 * container is a singleton whose cells keep their contents within a test, so a test that needs an
 * empty grid again resets each cell to ItemType::Cell first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "game/features/battle/battle_manager.h"
#include "game/features/battle/hero.h"
#include "game/features/grid/package_item.h"
#include "game/features/grid/package_item_container.h"
#include "game/features/pages/get_money_view.h"
#include "game/scenes/battlefield.h"
#include "game/services/ui/tips_view.h"
#include "support/main_scene_fixture.h"

using namespace zorvik;

namespace {

class GridCells : public zorvik::testing::MainSceneTest {
 protected:
  PackageItemContainer& Container() { return PackageItemContainer::Instance(); }

  // The index goes unchecked into HeroList, so callers keep it within 0 to Cells - 1. A cell and
  // its hero share the same index.
  static Hero* BattleHero(int index) {
    return BattleManager::Instance()->HeroList[static_cast<size_t>(index)].Get();
  }
  static bool HeroShown(int index) { return BattleHero(index)->Owner()->ActiveSelf(); }

  // Fills the grid as a saved record would hold it: heroes of `level` in every cell but the
  // listed free ones.
  void FillExcept(std::vector<int> free, int level = 1) {
    // Listed cells are left as they are, not emptied, so the caller must have cleared them before.
    for (int i = 0; i < Container().CellCount(); ++i)
      if (std::find(free.begin(), free.end(), i) == free.end())
        Cell(i)->Init(ItemType::Item, level, 0);
  }

  // The cast gives null when another view, or none, is current, so a test can assert on it before
  // reading the amount.
  GetMoneyView* MoneyView() {
    return dynamic_cast<GetMoneyView*>(UIManager::Instance()->CurrentUI());
  }

  static constexpr int Cells = BattlefieldLayout::HeroSlotCount;
};

TEST_F(GridCells, AFreshPlayerStartsEmptyAndTheFirstWriteListsEveryCellInOrder) {
  StartReturningPlayer(1, 10);
  ASSERT_EQ(Container().CellCount(), Cells);
  for (int i = 0; i < Cells; ++i) {
    EXPECT_EQ(Cell(i)->CurrentType, ItemType::Cell) << i;
    EXPECT_EQ(Cell(i)->Index, i);
    EXPECT_EQ(Find(CellPath(i))->Tag(), "cell");
    EXPECT_FALSE(HeroShown(i)) << i;
  }
  // Starting alone adds no entries to the record; the RefreshPackageDic call below creates the
  // whole list.
  EXPECT_TRUE(Player().ItemDatas.empty());

  Container().RefreshPackageDic();
  auto stored = StoredRecord();
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->ItemDatas.size(), static_cast<size_t>(Cells));
  for (int i = 0; i < Cells; ++i) {
    EXPECT_EQ(stored->ItemDatas[i].index, i);
    EXPECT_EQ(stored->ItemDatas[i].itemData.Index, i);
    EXPECT_EQ(stored->ItemDatas[i].itemData.ItemType, ItemType::Cell);
  }

  // Later writes update the entries in place.
  Cell(4)->Init(ItemType::Item, 3, 0);
  // The list already has one entry per cell, so this second write must keep its size at Cells and
  // change only the contents of entry 4.
  Container().RefreshPackageDic();
  stored = StoredRecord();
  ASSERT_EQ(stored->ItemDatas.size(), static_cast<size_t>(Cells));
  EXPECT_EQ(stored->ItemDatas[4].itemData.ItemType, ItemType::Item);
  EXPECT_EQ(stored->ItemDatas[4].itemData.Level, 3);
}

TEST_F(GridCells, ARestartBringsBackHeroesBagsAndEmptyCellsAndSkipsCorruptEntries) {
  // The capture has to exist before StartMain, because the messages about bad entries are logged
  // while the saved grid is loaded.
  engine::LogCapture log;
  StartMain([](PlayerData& player) {
    player.InGuide = false;
    // Each entry holds an outer index and a record of index, type, level and one more number.
    // Entries 0, 5 and 11 are good and 3 is a plain empty cell. Indexes 99 and -1 lie off the
    // grid, 7 has a type value that is not valid, and 8 is a hero of level 0.
    player.ItemDatas = {{0, {0, ItemType::Item, 4, 0}},   {5, {5, ItemType::Bag, 0, 0}},
                        {3, {3, ItemType::Cell, 0, 0}},   {99, {99, ItemType::Item, 9, 0}},
                        {-1, {-1, ItemType::Item, 9, 0}}, {7, {7, static_cast<ItemType>(7), 2, 0}},
                        {8, {8, ItemType::Item, 0, 0}},   {11, {11, ItemType::Item, 6, 0}}};
  });
  EXPECT_EQ(Cell(0)->CurrentType, ItemType::Item);
  EXPECT_EQ(Cell(0)->Level, 4);
  EXPECT_TRUE(HeroShown(0));
  EXPECT_EQ(BattleHero(0)->Level(), 4);
  EXPECT_EQ(Cell(11)->Level, 6);
  EXPECT_EQ(BattleHero(11)->Level(), 6);
  EXPECT_EQ(Cell(5)->CurrentType, ItemType::Bag);
  EXPECT_TRUE(Cell(5)->ClickBag());
  // Cell 3 was saved empty, while 7 and 8 had their entries rejected; all three must end up in the
  // same state.
  for (int empty : {3, 7, 8}) {
    EXPECT_EQ(Cell(empty)->CurrentType, ItemType::Cell) << empty;
    EXPECT_FALSE(HeroShown(empty)) << empty;
  }
  // Two for 99 and -1 here, and two for cells 7 and 8 on the next line.
  EXPECT_EQ(log.Count("is not on the grid"), 2);
  EXPECT_EQ(log.Count("holds an unknown item"), 2);

  // The restored bag opens with a tap on its picture.
  EXPECT_TRUE(Tap(CellPath(5) + "/TopImage"));
  EXPECT_EQ(CurrentView(), "ui_getmoney");
  EXPECT_EQ(MoneyView()->Type(), EGetMoneyType::Board);
}

TEST_F(GridCells, ABagPaysFromTheMoreRangeUpToTwoBagsAndFromTheLessRangeFromThree) {
  // Each range leaves one possible amount, so the random draw can be tested exactly: 70 to 70
  // gives 70, and 20 to 21 gives 20 because the upper end is not drawn.
  SetConfig("RedBagMoreMin", "70");
  SetConfig("RedBagMoreMax", "70");
  SetConfig("RedBagLessMin", "20");
  SetConfig("RedBagLessMax", "21");
  struct Case {
    int bags;
    int amount;
  };
  StartReturningPlayer(1, 10);
  // Counts 2 and 3 sit on either side of the switch between the ranges; 1 and 5 check that the
  // choice holds further out.
  for (Case c : {Case{1, 70}, {2, 70}, {3, 20}, {5, 20}}) {
    // Bags from the round before would raise the count and could select the wrong range. On a
    // cleared grid the first new bag lands in cell 0, the one clicked below.
    for (int i = 0; i < Cells; ++i) Cell(i)->Init(ItemType::Cell, 0, 0);
    for (int i = 0; i < c.bags; ++i) Container().AddMoneyItem();
    ASSERT_EQ(Container().GetBagCount(), c.bags);
    Cell(0)->OnClickBag();
    ASSERT_NE(MoneyView(), nullptr) << c.bags;
    EXPECT_EQ(MoneyView()->Money(), c.amount) << c.bags;
    // Closing the pop-up makes the next round read the view opened by its own click.
    UIManager::Instance()->ReturnHome();
  }
}

TEST_F(GridCells, ClosingTheBagPopUpKeepsTheBagAndTakingTheMoneyEmptiesTheCell) {
  StartReturningPlayer(1, 10);
  for (int i = 0; i < 3; ++i) Container().AddMoneyItem();  // three bags: a plain claim
  ASSERT_EQ(Cell(2)->CurrentType, ItemType::Bag);

  ASSERT_TRUE(Tap(CellPath(2) + "/TopImage"));
  ASSERT_EQ(CurrentView(), "ui_getmoney");
  EXPECT_TRUE(Tap(ViewPath("ui_getmoney", "CloseBtn")));
  EXPECT_EQ(CurrentView(), "");
  EXPECT_EQ(Cell(2)->CurrentType, ItemType::Bag);
  EXPECT_TRUE(Cell(2)->ClickBag());

  int64_t money = Player().Money;
  ASSERT_TRUE(Tap(CellPath(2) + "/TopImage"));
  // Read while the pop-up is still the current view, since the tap on GetBtn ends the claim.
  int amount = MoneyView()->Money();
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "GetBtn")));
  EXPECT_EQ(Player().Money, money + amount);
  EXPECT_EQ(Cell(2)->CurrentType, ItemType::Cell);
  EXPECT_FALSE(Cell(2)->ClickBag());
  EXPECT_FALSE(Shown(CellPath(2) + "/TopImage"));
  // The test makes no RefreshPackageDic call, so the claim itself must have stored both the new
  // balance and the emptied cell. Cell 0 shows that the other bags stay.
  auto stored = StoredRecord();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Money, money + amount);
  EXPECT_EQ(stored->ItemDatas[2].itemData.ItemType, ItemType::Cell);
  EXPECT_EQ(stored->ItemDatas[0].itemData.ItemType, ItemType::Bag);
}

TEST_F(GridCells, AHeroGoesToTheLowestFreeCellAndAFullGridSaysSo) {
  StartReturningPlayer(1, 10);
  FillExcept({7});
  EXPECT_EQ(Container().AddItem(2, 0), Cell(7));
  EXPECT_EQ(BattleHero(7)->Level(), 2);
  EXPECT_TRUE(HeroShown(7));

  // Cell 7 now holds a hero and FillExcept would not clear it, so the grid is emptied before two
  // new gaps are made.
  for (int i = 0; i < Cells; ++i) Cell(i)->Init(ItemType::Cell, 0, 0);
  FillExcept({2, 7});
  EXPECT_EQ(Container().AddItem(3, 0), Cell(2));
  EXPECT_EQ(Container().AddItem(3, 0), Cell(7));

  engine::LogCapture log;
  EXPECT_EQ(Container().AddItem(3, 0), nullptr);
  EXPECT_TRUE(log.Contains("toast:格子已满"));
  EXPECT_TRUE(TipsView::Instance()->Showing());
  // With no free cell the bag is dropped, and the count of 0 below shows that it replaced no hero.
  Container().AddMoneyItem();  // silently nothing
  EXPECT_EQ(Container().GetBagCount(), 0);
  // The two nearest indexes outside the grid, one below and one above, give null.
  EXPECT_EQ(Container().GetItemByIndex(-1), nullptr);
  EXPECT_EQ(Container().GetItemByIndex(Cells), nullptr);
}

TEST_F(GridCells, TheMergeStepShowsTheOldLevelForThreeTenthsThenRaisesCellAndBattleHero) {
  StartReturningPlayer(1, 10, {{3, 5}});
  bool finished = false;
  Cell(3)->PlayEff([&] { finished = true; });
  EXPECT_TRUE(Shown(CellPath(3) + "/MergeEff"));
  // Stops at 0.28 seconds, just short of the 0.3 second step; the next run reaches 0.32. Together
  // they pin the moment of change from both sides.
  Run(0.28);
  EXPECT_EQ(Cell(3)->Level, 5);
  EXPECT_EQ(BattleHero(3)->Level(), 5);
  EXPECT_FALSE(finished);
  Run(0.04);
  EXPECT_EQ(Cell(3)->Level, 6);
  EXPECT_EQ(BattleHero(3)->Level(), 6);
  EXPECT_EQ(Find(CellPath(3) + "/LevelObj/LevelLabel")->GetComponent<engine::Text>()->GetText(),
            "6");
  EXPECT_FALSE(Shown(CellPath(3) + "/MergeEff"));
  EXPECT_TRUE(finished);
}

}  // namespace
