#include <gtest/gtest.h>

#include <string>

#include "engine/json.h"
#include "game/features/battle/battle_manager.h"
#include "game/features/battle/hero.h"
#include "game/features/grid/package_item_container.h"
#include "game/features/pages/get_money_view.h"
#include "game/rules/tables/hero_tbl.h"
#include "support/main_scene_fixture.h"

using namespace zorvik;

namespace {

// The core loop from a brand-new record, played only through the screen: the guide, buying,
// merging to a new best hero, swapping, selling, a red bag, the battle's kills, and a restart
// that finds everything where it was left.
class CoreLoop : public zorvik::testing::MainSceneTest {
 protected:
  static constexpr const char* Guide = "GuideCanvas/Guide";

  void SetUp() override {
    MainSceneTest::SetUp();
    SetConfig("PackageMoneyTimeMin", "20");
    SetConfig("PackageMoneyTimeMax", "21");
    SetConfig("RewardEnergLevel", "2");
    // Chance pop-ups of the merges would only get in the script's way.
    SetConfig("FreeEnergy", "-1");
    auto& heroes = const_cast<HeroTbl&>(*TableManager::GetTable<HeroTbl>());
    for (auto& row : heroes.list) row.MergeRedPocketPro = 0;
  }

  // Deals with whatever pop-up the game has put up, as a player who takes the plain amounts.
  void SettlePopUps() {
    for (int guard = 0; guard < 8 && !CurrentView().empty(); ++guard) {
      std::string view = CurrentView();
      Run(2.6);  // past the feed-ad lock and the delayed escape
      if (view == "ui_reward") {
        Tap(ViewPath(view, "SureButton"));
      } else if (view == "ui_tipsView") {
        Tap(ViewPath(view, "SureBtn"));
      } else if (view == "ui_getmoney") {
        for (const char* button : {"GetBtn", "SmallGetBtn", "CloseBtn"})
          if (Shown(ViewPath(view, button))) {
            Tap(ViewPath(view, button));
            break;
          }
      } else {
        UIManager::Instance()->CloseUI();
      }
    }
    ASSERT_EQ(CurrentView(), "");
  }

  void Buy() {
    ASSERT_TRUE(Tap("GridTopCanvas/BuyBtn"));
    SettlePopUps();
  }
  void DragCell(int from, int to) {
    Run(0.6);
    Drag(CellPath(from), CellPath(to));
  }
  int Kills() { return Player().TaskData.GetTask("daily_6_1").Count; }
  static Hero* BattleHero(int index) {
    return BattleManager::Instance()->HeroList[static_cast<size_t>(index)].Get();
  }
  int FirstBag() {
    for (int i = 0; i < PackageItemContainer::Instance().CellCount(); ++i)
      if (Cell(i)->CurrentType == ItemType::Bag) return i;
    return -1;
  }

  // The record without the clocks that every frame advances and that are saved only with the
  // next change.
  static nlohmann::ordered_json Settled(const PlayerData& player) {
    auto json = nlohmann::ordered_json::parse(engine::ToJson(player));
    for (const char* clock : {"TodayOnlineTime", "TotalOnlineTime", "FlyRedPocketTime", "EndTime",
                              "DailyFLBtnCountDown"})
      json.erase(clock);
    json["OnlineRewardData"].erase("OnlineTime");
    json["SignData"].erase("OnlineTime");
    return json;
  }
};

TEST_F(CoreLoop, AFreshPlayerPlaysTheLoopAndARestartFindsItAllAgain) {
  StartMain();
  ASSERT_TRUE(Player().IsNewPlayer);
  int energy = Player().Energy;

  // The guide: two free heroes merged, then the way to the withdrawal.
  ASSERT_TRUE(Tap(std::string(Guide) + "/BuyButton"));
  ASSERT_TRUE(Tap(std::string(Guide) + "/BuyButton"));
  Drag(std::string(Guide) + "/MergeItem1", std::string(Guide) + "/MergeItem2");
  engine.Step(Frame);
  ASSERT_TRUE(Tap(std::string(Guide) + "/DrawButton"));
  engine.Step(Frame);
  EXPECT_EQ(CurrentView(), "ui_withdraw");  // where the guide ends
  SettlePopUps();
  ASSERT_FALSE(Player().InGuide);
  ASSERT_FALSE(Shown(Guide));
  ASSERT_EQ(Cell(1)->Level, 2);
  ASSERT_EQ(Player().Level, 2);
  EXPECT_EQ(Player().Energy, energy);

  // Two bought heroes, merged into a second level-2 hero, and that one onto the guide's.
  Buy();
  Buy();
  EXPECT_EQ(Player().Energy, energy - 2);
  ASSERT_EQ(Cell(0)->Level, 1);
  ASSERT_EQ(Cell(2)->Level, 1);
  DragCell(0, 2);
  Run(0.4);
  SettlePopUps();
  ASSERT_EQ(Cell(2)->Level, 2);
  EXPECT_EQ(Player().Level, 2);
  int64_t beforeBest = Player().Money;
  DragCell(2, 1);
  EXPECT_EQ(Player().Level, 3);
  EXPECT_EQ(Player().Energy, energy - 2 + 5);  // a new best level above "RewardEnergLevel"
  EXPECT_EQ(CurrentView(), "ui_reward");
  Run(0.6);
  EXPECT_EQ(Cell(1)->Level, 3);
  EXPECT_EQ(BattleHero(1)->Level(), 3);
  EXPECT_GT(Player().Money, beforeBest);  // the merge's flying red pocket has arrived
  SettlePopUps();

  // A new hero swaps places with the level-3 one, then is sold.
  Buy();
  ASSERT_EQ(Cell(0)->Level, 1);
  DragCell(0, 1);
  EXPECT_EQ(Cell(0)->Level, 3);
  EXPECT_EQ(Cell(1)->Level, 1);
  EXPECT_EQ(BattleHero(0)->Level(), 3);
  EXPECT_EQ(BattleHero(1)->Level(), 1);
  int64_t beforeSale = Player().Money;
  Run(0.6);
  Drag(CellPath(1), "GridTopCanvas/SellObj");
  ASSERT_EQ(CurrentView(), "ui_getmoney");
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "GetBtn")));
  EXPECT_EQ(Cell(1)->CurrentType, ItemType::Cell);
  EXPECT_GE(Player().Money, beforeSale + 1);
  SettlePopUps();

  // While the heroes fight, each kill pays when its red pocket reaches the money display, and
  // a red bag falls into the first free cell.
  int kills = Kills();
  int64_t beforeKills = Player().Money;
  for (int i = 0; i < 30 * 60 && FirstBag() < 0; ++i) {
    engine.Step(Frame);
    if (!CurrentView().empty()) SettlePopUps();
  }
  EXPECT_GT(Kills(), kills);
  EXPECT_GT(Player().Money, beforeKills);
  int bag = FirstBag();
  ASSERT_GE(bag, 0);

  // One bag on the grid: it is taken with a video.
  int64_t beforeBag = Player().Money;
  ASSERT_TRUE(Tap(CellPath(bag) + "/TopImage"));
  ASSERT_EQ(CurrentView(), "ui_getmoney");
  auto* offer = dynamic_cast<GetMoneyView*>(UIManager::Instance()->CurrentUI());
  int amount = offer->Money();
  EXPECT_GE(amount, 60);
  EXPECT_LT(amount, 150);
  ASSERT_TRUE(Tap(ViewPath("ui_getmoney", "AdGetBtn")));
  WatchVideo();
  EXPECT_GE(Player().Money, beforeBag + amount);
  EXPECT_EQ(Cell(bag)->CurrentType, ItemType::Cell);
  SettlePopUps();

  // Everything the loop changed is in the stored record.
  auto stored = StoredRecord();
  ASSERT_TRUE(stored);
  EXPECT_EQ(Settled(*stored), Settled(Player()));

  // A restart: the record is read back and the main scene rebuilt from it.
  nlohmann::ordered_json before = Settled(Player());
  DataManager::Instance()->LoadPlayerData();
  engine.Scenes().Load("main");
  engine.Step(Frame);
  EXPECT_EQ(Settled(Player())["ItemDatas"], before["ItemDatas"]);
  EXPECT_EQ(Settled(Player())["Money"], before["Money"]);
  EXPECT_EQ(Settled(Player())["Level"], before["Level"]);
  EXPECT_FALSE(Shown(Guide));
  EXPECT_EQ(Cell(0)->Level, 3);
  EXPECT_TRUE(BattleHero(0)->Owner()->ActiveSelf());
  EXPECT_EQ(BattleHero(0)->Level(), 3);
  for (int i = 1; i < PackageItemContainer::Instance().CellCount(); ++i) {
    EXPECT_EQ(Cell(i)->CurrentType, ItemType::Cell) << i;
    EXPECT_FALSE(BattleHero(i)->Owner()->ActiveSelf()) << i;
  }
}

}  // namespace
