/*
 * Plays the opening guide through taps and drags on the main scene: two free purchases, a merge of
 * two demonstration heroes and the tap that opens the withdrawal view. After the steps the tests
 * compare the overlay, the grid cells, the battle heroes, the stored record and the steps reported
 * to the host. A new step's bubble is laid out one frame after the step changes, so those checks
 * follow an extra engine.Step, while the step number can be read at once. Further tests start from
 * a saved step, in audit mode and with a returning player.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/features/battle/battle_manager.h"
#include "game/features/battle/hero.h"
#include "game/features/grid/guide_item.h"
#include "game/features/grid/guide_manager.h"
#include "support/main_scene_fixture.h"

using namespace zorvik;

namespace {

class Guide : public zorvik::testing::MainSceneTest {
 protected:
  static constexpr const char* Overlay = "GuideCanvas/Guide";
  static std::string Part(const std::string& name) { return std::string(Overlay) + "/" + name; }

  GuideManager* Manager() { return FindAny(Overlay)->GetComponent<GuideManager>(); }
  GuideItem* Demo(int which) {
    return FindAny(Part("MergeItem" + std::to_string(which)))->GetComponent<GuideItem>();
  }
  std::string BubbleText() {
    return FindAny(Part("Dialog/DialogText"))->GetComponent<engine::Text>()->GetText();
  }
  engine::Vec3 Bubble() { return FindAny(Part("Dialog"))->Position(); }
  // Expected bubble places are offsets from the part a step points at, so they follow that part if
  // the layout moves it. The z is fixed at 0 because the bubble is compared as a whole vector.
  engine::Vec3 At(const std::string& part, float dx, float dy) {
    engine::Vec3 anchor = FindAny(Part(part))->Position();
    return {anchor.x + dx, anchor.y + dy, 0};
  }
  int StoredStep() { return StoredRecord()->GuideStep; }
  // Collects the first argument of each "guide" call in the order the host received them, so a
  // repeated, skipped or swapped step changes the list.
  std::vector<int64_t> ReportedSteps() {
    std::vector<int64_t> steps;
    for (auto& call : host.CallsTo("guide")) steps.push_back(std::get<int64_t>(call.Args.at(0)));
    return steps;
  }
  static Hero* BattleHero(int index) {
    return BattleManager::Instance()->HeroList[static_cast<size_t>(index)].Get();
  }
};

TEST_F(Guide, AFreshPlayerIsWalkedFromTheFirstBuyToTheWithdrawalButton) {
  StartMain();
  ASSERT_TRUE(Player().InGuide);
  int energy = Player().Energy;
  EXPECT_TRUE(Shown(Overlay));
  EXPECT_TRUE(Shown(Part("BuyButton")));
  EXPECT_EQ(BubbleText(), "点击这里，花1点体力招募一位英雄");
  EXPECT_EQ(Bubble(), At("BuyButton", -27, 137));

  EXPECT_TRUE(Tap(Part("BuyButton")));
  EXPECT_TRUE(Shown(Part("MergeItem1")));
  EXPECT_EQ(Demo(1)->Level, 1);
  // The record already holds step 2 here, before the frame that lays the step out, so a restart in
  // between would resume at the new step.
  EXPECT_EQ(StoredStep(), 2);
  engine.Step(Frame);  // the step is laid out one frame later
  EXPECT_EQ(BubbleText(), "再招募一位英雄吧");

  EXPECT_TRUE(Tap(Part("BuyButton")));
  engine.Step(Frame);
  EXPECT_EQ(Manager()->GuideStep(), 3);
  EXPECT_TRUE(Shown(Part("MergeItem2")));
  EXPECT_FALSE(Shown(Part("BuyButton")));
  EXPECT_EQ(BubbleText(), "按住英雄，拖到相同的英雄身上，就能合成更高级的英雄");
  EXPECT_EQ(Bubble(), At("MergeItem2", -40, 136));
  EXPECT_TRUE(Shown(Part("MergeItem1/Hero")));  // the demonstration heroes are figures of their own
  EXPECT_FALSE(BattleHero(0)->Owner()->ActiveSelf());
  // The buy button is hidden by now, so the handler is called directly instead of through a tap.
  Manager()->OnClickBuy();  // a late buy does nothing
  EXPECT_EQ(Manager()->GuideStep(), 3);

  // Let go anywhere but on the other hero: it goes back, and the step stays.
  DragTo(Part("MergeItem1"), {360, 300});
  EXPECT_EQ(Manager()->GuideStep(), 3);
  EXPECT_EQ(Demo(1)->CurrentType, ItemType::Item);
  EXPECT_FALSE(Shown(Part("DragItem")));

  int level = Player().Level;
  Drag(Part("MergeItem1"), Part("MergeItem2"));
  EXPECT_EQ(Manager()->GuideStep(), 4);
  EXPECT_FALSE(Shown(Part("MergeItem1")));
  // The demonstration merge counts as a real one for the record: the player's level rises by one,
  // and a level-2 hero appears in grid cell 1 and in the battle slot of the same index.
  EXPECT_EQ(Player().Level, level + 1);
  EXPECT_EQ(Cell(1)->CurrentType, ItemType::Item);
  EXPECT_EQ(Cell(1)->Level, 2);
  EXPECT_TRUE(BattleHero(1)->Owner()->ActiveSelf());
  EXPECT_EQ(BattleHero(1)->Level(), 2);
  auto stored = StoredRecord();
  EXPECT_EQ(stored->Level, level + 1);
  EXPECT_EQ(stored->GuideStep, 4);
  EXPECT_EQ(stored->ItemDatas.at(1).itemData.Level, 2);
  engine.Step(Frame);
  EXPECT_TRUE(Shown(Part("DrawButton")));
  EXPECT_TRUE(Shown(Part("DrawAni")));
  EXPECT_FALSE(Shown(Part("MergeItem2")));
  EXPECT_EQ(Bubble(), At("DrawButton", -110, -190));
  EXPECT_LT(FindAny(Part("Dialog/DialogBg"))->LocalScale.y, 0);  // the bubble hangs below

  EXPECT_TRUE(Tap(Part("DrawButton")));
  EXPECT_EQ(CurrentView(), "ui_withdraw");
  EXPECT_FALSE(Player().InGuide);
  EXPECT_FALSE(StoredRecord()->InGuide);
  EXPECT_EQ(Manager()->GuideStep(), -1);
  engine.Step(Frame);
  EXPECT_FALSE(Shown(Overlay));
  EXPECT_EQ(ReportedSteps(), (std::vector<int64_t>{1, 2, 3, 4}));
  EXPECT_EQ(Player().Energy, energy);  // the guide's heroes are free
  // The demonstration heroes were not grid items, so the merged hero in cell 1 is the sole thing
  // the guide leaves behind.
  for (int i = 0; i < PackageItemContainer::Instance().CellCount(); ++i)
    if (i != 1) {
      EXPECT_EQ(Cell(i)->CurrentType, ItemType::Cell) << i;
    }
}

// Just the step number is put in the record. Both demonstration heroes must therefore be rebuilt
// from step 3 itself, and the merge must still work on them.
TEST_F(Guide, ARestartResumesAtTheStepReachedWithItsDemonstrationHeroes) {
  StartMain([](PlayerData& player) { player.GuideStep = 3; });
  engine.Step(Frame);
  EXPECT_EQ(Manager()->GuideStep(), 3);
  EXPECT_TRUE(Shown(Part("MergeItem1")));
  EXPECT_TRUE(Shown(Part("MergeItem2")));
  EXPECT_EQ(Demo(2)->Level, 1);
  Drag(Part("MergeItem1"), Part("MergeItem2"));
  EXPECT_EQ(Manager()->GuideStep(), 4);
  EXPECT_EQ(Cell(1)->Level, 2);
}

// Audit mode hides the overlay but leaves the guide open at step 1. Switching it off during play
// does not bring the overlay back within the following second.
TEST_F(Guide, InAuditModeTheOverlayNeverShowsAndTheGuideNeverEnds) {
  SDKManager::Instance()->SetInAudit(true);
  StartMain();
  Run(1);
  EXPECT_FALSE(Shown(Overlay));
  EXPECT_TRUE(Player().InGuide);
  EXPECT_EQ(StoredRecord()->GuideStep, 1);
  SDKManager::Instance()->SetInAudit(false);
  Run(1);
  EXPECT_FALSE(Shown(Overlay));
}

TEST_F(Guide, AReturningPlayerNeverSeesTheOverlay) {
  StartReturningPlayer(3, 5);
  EXPECT_FALSE(Shown(Overlay));
  EXPECT_TRUE(host.CallsTo("guide").empty());
}

}  // namespace
