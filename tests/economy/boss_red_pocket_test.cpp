/*
 * Checks what the player is offered after winning a level. Winning a boss level, such as 5 or 10,
 * stores an amount in the player record and opens the boss view, while an ordinary win may open
 * the money view by a chance from the Level table. Tests build a stack of probe views, call Win,
 * then read the stored list or the arguments the probes recorded. An open view or audit mode holds
 * back both offers, but a boss amount stays stored.
 */
#include <gtest/gtest.h>

#include "economy_fixture.h"

using namespace zorvik;

namespace {

class BossRedPocketTest : public zorvik::testing::EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    // The two ranges don't overlap, so an amount alone tells which kind of money it is: 80 to 89
    // for a boss, 300 to 309 for a level.
    SetConfig({{"bossMoneyMin", "80"},
               {"bossMoneyMax", "90"},
               {"gameLevelUpMoneyMin", "300"},
               {"gameLevelUpMoneyMax", "310"}});
    player = Launch()->PlayerData();
  }

  // Wins the level before `gameLevel`, as the battle does.
  void Win(int gameLevel) {
    // GameLevel is already the next level when the reward is worked out, so Win(6) stands for
    // beating level 5.
    player->GameLevel = gameLevel;
    player->AddBossRedPocket();
  }

  PlayerData* player = nullptr;
};

TEST_F(BossRedPocketTest, BossWinKeepsTheAmountSavedAndOffersIt) {
  UIManager* ui = BuildViewStack({"ui_getbossmoney", "ui_getmoney"});
  Win(6);
  ASSERT_EQ(player->BossRedPocketList.size(), 1u);
  EXPECT_GE(player->BossRedPocketList[0], 80);
  EXPECT_LT(player->BossRedPocketList[0], 90);
  ASSERT_EQ(Probe(ui, "ui_getbossmoney")->Entered.size(), 1u);
  EXPECT_TRUE(Probe(ui, "ui_getbossmoney")->Entered[0].empty());
  EXPECT_TRUE(Probe(ui, "ui_getmoney")->Entered.empty());
  // Copied before the relaunch, so the comparison is with the amount as it was then. The test
  // never saves by itself; the win has to.
  std::vector<int32_t> kept = player->BossRedPocketList;
  EXPECT_EQ(Launch()->PlayerData()->BossRedPocketList, kept);
}

TEST_F(BossRedPocketTest, BossAmountWaitsWhileAViewIsOpen) {
  UIManager* ui = BuildViewStack({"ui_getbossmoney", "ui_task"});
  ui->ShowUI("ui_task");
  Win(11);
  EXPECT_EQ(player->BossRedPocketList.size(), 1u);
  EXPECT_TRUE(Probe(ui, "ui_getbossmoney")->Entered.empty());
}

TEST_F(BossRedPocketTest, BossAmountWaitsInAudit) {
  UIManager* ui = BuildViewStack({"ui_getbossmoney"});
  sdk->SetInAudit(true);
  Win(6);
  EXPECT_EQ(player->BossRedPocketList.size(), 1u);
  EXPECT_TRUE(Probe(ui, "ui_getbossmoney")->Entered.empty());
}

TEST_F(BossRedPocketTest, MissingBossViewIsLoggedAndTheAmountWaits) {
  BuildViewStack({"ui_getmoney"});
  engine::LogCapture log;
  Win(6);
  EXPECT_TRUE(log.Contains("ui not exist : ui_getbossmoney"));
  EXPECT_EQ(Launch()->PlayerData()->BossRedPocketList.size(), 1u);
}

TEST_F(BossRedPocketTest, OrdinaryWinOffersLevelMoney) {
  // Both rows have id 4 but only the first carries a chance, so the certain offer depends on that
  // row being the one used.
  ReplaceTable("Level", R"([{"id":4,"wave":1,"redPocektPro":1.0},{"id":4,"wave":2}])");
  UIManager* ui = BuildViewStack({"ui_getbossmoney", "ui_getmoney"});
  Win(5);
  EXPECT_TRUE(player->BossRedPocketList.empty());
  auto& shown = Probe(ui, "ui_getmoney")->Entered;
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0].size(), 2u);
  auto amount = ArgAt<int>(shown[0], 0);
  ASSERT_TRUE(amount);
  EXPECT_GE(*amount, 300);
  EXPECT_LT(*amount, 310);
  EXPECT_EQ(ArgAt<EGetMoneyType>(shown[0], 1), EGetMoneyType::MapUp);
}

TEST_F(BossRedPocketTest, LevelsFromFiftyCycleThroughTheLevelTable) {
  UIManager* ui = BuildViewStack({"ui_getmoney"});
  struct Case {
    int wonLevel, levelId;
  };
  // From level 50 on, the ids repeat every 40 levels: 51 and 91 both read row 11, and 89 reads row
  // 49. Boss levels such as 50 and 90 are left out.
  for (auto [wonLevel, levelId] :
       {Case{49, 49}, Case{51, 11}, Case{59, 19}, Case{89, 49}, Case{91, 11}}) {
    // Only the expected id pays for sure; its neighbours never pay.
    ReplaceTable("Level", "[{\"id\":" + std::to_string(levelId) +
                              ",\"redPocektPro\":1.0},{\"id\":" + std::to_string(levelId + 1) +
                              ",\"redPocektPro\":-1}]");
    Win(wonLevel + 1);
    EXPECT_EQ(Probe(ui, "ui_getmoney")->Entered.size(), 1u) << "won level " << wonLevel;
    // An open view would block the next win's offer, so the stack is emptied before the second
    // half.
    ui->ReturnHome();
    Probe(ui, "ui_getmoney")->Entered.clear();

    // With the row's chance at -1 the same win must offer nothing, which proves the row decides. A
    // 0 would still pay one time in ten.
    ReplaceTable("Level", "[{\"id\":" + std::to_string(levelId) + ",\"redPocektPro\":-1}]");
    Win(wonLevel + 1);
    EXPECT_TRUE(Probe(ui, "ui_getmoney")->Entered.empty()) << "won level " << wonLevel;
  }
}

TEST_F(BossRedPocketTest, ChanceIsOneTenthMoreThanTheTableSays) {
  UIManager* ui = BuildViewStack({"ui_getmoney"});
  struct Case {
    const char* pro;
    double chance;
  };
  for (auto [pro, chance] :
       {Case{"0", 0.1}, Case{"0.3", 0.4}, Case{"0.7", 0.8}, Case{"0.9", 1.0}}) {
    ReplaceTable("Level", std::string(R"([{"id":3,"redPocektPro":)") + pro + "}]");
    // At 3000 wins the standard deviation is below 0.01, so the 0.03 tolerance leaves more than
    // three of them.
    constexpr int Wins = 3000;
    int offered = 0;
    for (int i = 0; i < Wins; ++i) {
      Win(4);
      if (ui->CurrentUI()) ++offered;
      ui->ReturnHome();
    }
    EXPECT_NEAR(offered / double(Wins), chance, 0.03) << "redPocektPro " << pro;
  }
}

TEST_F(BossRedPocketTest, NoOfferOverAnOpenViewOrInAudit) {
  ReplaceTable("Level", R"([{"id":4,"redPocektPro":1.0}])");
  UIManager* ui = BuildViewStack({"ui_getmoney", "ui_task"});
  ui->ShowUI("ui_task");
  Win(5);
  // With ui_task closed, only audit mode can hold back the second win.
  ui->ReturnHome();
  sdk->SetInAudit(true);
  Win(5);
  EXPECT_TRUE(Probe(ui, "ui_getmoney")->Entered.empty());
}

}  // namespace
