#include <gtest/gtest.h>

#include <string>

#include "game/features/progression/pig_view.h"
#include "game/rules/tables/pig_level_tbl.h"
#include "game/services/ui/tips_view.h"
#include "progression_fixture.h"

using namespace zorvik;

namespace {

class PiggyBank : public zorvik::testing::ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    // The pig can reach level 3, one below the last row.
    SetRows<PigLevelTbl>(
        {{1, 10, 3, "", 0}, {2, 5, 2, "", 0}, {3, 4, 1, "", 0}, {4, 99, 9, "", 0}});
    StartPlayer(3);
  }

  void OpenPig(int level, int exp, int coins) {
    Player().PigLevel = level;
    Player().PigExp = exp;
    Player().AdCoin = coins;
    Open("ui_pig");
  }
  bool Feed() { return Tap(ViewPath("ui_pig", "FeedBtn")); }
};

TEST_F(PiggyBank, ExperienceFillsBarsAndRaisesTheLevelUpToTheTop) {
  struct Case {
    int level, exp, add;
    int levelAfter, expAfter;
  };
  for (const Case& c : {
           Case{1, 0, 9, 1, 9},
           Case{1, 9, 3, 2, 2},   // the bar of level 1 fills with 1, 2 are left for level 2
           Case{1, 0, 16, 3, 1},  // more than two bars: two levels in one go
           Case{1, 10, 0, 2, 0},  // a full bar settles on its own
           Case{1, 10, 5, 3, 0},  // ... and the rest goes on filling
           Case{3, 0, 3, 3, 3},
           Case{3, 0, 4, 3, 4},    // the top level keeps its level, and its full bar
           Case{2, 0, 100, 3, 4},  // at the top a full bar stays full
           Case{3, 4, 0, 3, 4},
           Case{4, 99, 0, 4, 99},  // a stored level above the top is not lowered
           Case{3, 2, -5, 3, 2},
       }) {
    Player().PigLevel = c.level;
    Player().PigExp = c.exp;
    PigView::GetExp(Player(), c.add);
    EXPECT_EQ(Player().PigLevel, c.levelAfter) << c.level << "/" << c.exp << " + " << c.add;
    EXPECT_EQ(Player().PigExp, c.expAfter) << c.level << "/" << c.exp << " + " << c.add;
  }
}

TEST_F(PiggyBank, FourFeedingsCostTwelveCoinsAndReachLevelTwo) {
  OpenPig(1, 0, 12);
  EXPECT_TRUE(Player().HasRedPoint_Pig());
  EXPECT_EQ(TextOf(ViewPath("ui_pig", "Lv")), "1");
  EXPECT_EQ(SliderOf(ViewPath("ui_pig", "Slider")), 0);
  for (int feeding = 1; feeding <= 3; ++feeding) ASSERT_TRUE(Feed());
  EXPECT_FLOAT_EQ(SliderOf(ViewPath("ui_pig", "Slider")), 0.9f);
  ASSERT_TRUE(Feed());
  EXPECT_EQ(Player().AdCoin, 0);
  EXPECT_EQ(Player().PigLevel, 2);
  EXPECT_EQ(Player().PigExp, 2);
  EXPECT_EQ(TextOf(ViewPath("ui_pig", "Lv")), "2");
  EXPECT_FLOAT_EQ(SliderOf(ViewPath("ui_pig", "Slider")), 0.4f);
  EXPECT_EQ(TextOf(ViewPath("ui_pig", "DescCost")), Format("pig_food", {0, 2}));
  // The coins and what they bought reach storage together.
  auto stored = StoredRecord();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->AdCoin, 0);
  EXPECT_EQ(stored->PigLevel, 2);
  EXPECT_EQ(stored->PigExp, 2);
}

TEST_F(PiggyBank, RefusesTooFewCoinsAFullTopBarAndAnImpossibleLevel) {
  struct Case {
    int level, exp, coins;
    std::string toast;
  };
  for (const Case& c : {
           Case{1, 0, 2, Format("adCion_NotEnough", {3, 2})},  // the cost and the coins held
           Case{3, 3, 5, Text("pig_up3")},  // one coin would fill the top bar exactly
           Case{3, 4, 5, Text("pig_up3")},  // a stored full top bar stays full
           Case{4, 0, 50, ""},              // the last row's level is never held: nothing happens
           Case{4, 99, 50, ""},             // ... and opening the view does not lower it
       }) {
    SCOPED_TRACE(::testing::Message() << c.level << "/" << c.exp);
    OpenPig(c.level, c.exp, c.coins);
    EXPECT_FALSE(Player().HasRedPoint_Pig());  // the red point leads to a feeding that is taken
    TipsView::Show("");  // replaces the toast of the case before, which is still being read
    ASSERT_TRUE(Feed());
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(Player().AdCoin, c.coins);
    EXPECT_EQ(Player().PigLevel, c.level);
    EXPECT_EQ(Player().PigExp, c.exp);
  }
  Player().PigLevel = 1;
  Player().AdCoin = 2;
  EXPECT_FALSE(Player().HasRedPoint_Pig());
  Player().AdCoin = 3;
  EXPECT_TRUE(Player().HasRedPoint_Pig());
}

TEST_F(PiggyBank, AFeedingThatWouldFillTheTopBarIsRefusedBeforeItsCoinsAreSpent) {
  // Level 2 costs 9 coins: with 1 experience, 5 fill its bar and 4 would fill the top bar.
  SetRows<PigLevelTbl>({{1, 10, 3, "", 0}, {2, 6, 9, "", 0}, {3, 4, 1, "", 0}, {4, 99, 9, "", 0}});
  OpenPig(2, 1, 20);
  EXPECT_FALSE(Player().HasRedPoint_Pig());
  ASSERT_TRUE(Feed());
  EXPECT_EQ(Toast(), Text("pig_up3"));
  EXPECT_EQ(Player().AdCoin, 20);
  EXPECT_EQ(Player().PigLevel, 2);
  EXPECT_EQ(Player().PigExp, 1);
  // One experience less and the feeding is taken: the top bar is left one short.
  OpenPig(2, 0, 20);
  EXPECT_TRUE(Player().HasRedPoint_Pig());
  ASSERT_TRUE(Feed());
  EXPECT_EQ(Player().AdCoin, 11);
  EXPECT_EQ(Player().PigLevel, 3);
  EXPECT_EQ(Player().PigExp, 3);
}

TEST_F(PiggyBank, ShowsTheDividendPerBuildingAndThePigOfItsLevel) {
  DataManager::Instance()->PublicData()->BonusData.OneBuildingYesterdayIncome = 0.3f;
  OpenPig(3, 1, 4);
  EXPECT_EQ(TextOf(ViewPath("ui_pig", "DescGetMoney")), Format("pig_fenhong", {0.3f}));
  EXPECT_EQ(TextOf(ViewPath("ui_pig", "DescCost")), Format("pig_food", {4, 1}));
  EXPECT_EQ(FindAny(ViewPath("ui_pig", "PigIcon"))->GetComponent<engine::Image>()->GetSprite(),
            AtlasManager::Instance()->GetSprite("ui_icon_pig_5"));
  struct Look {
    int level, max;
    const char* sprite;
  };
  for (const Look& look :
       {Look{1, 20, "ui_icon_pig_1"}, Look{5, 20, "ui_icon_pig_1"}, Look{6, 20, "ui_icon_pig_2"},
        Look{19, 20, "ui_icon_pig_4"}, Look{20, 20, "ui_icon_pig_5"}, Look{1, 1, "ui_icon_pig_1"},
        Look{99, 20, "ui_icon_pig_5"}})
    EXPECT_EQ(PigView::PigSprite(look.level, look.max), look.sprite) << look.level;
  ASSERT_TRUE(Tap(ViewPath("ui_pig", "CloseBtn")));
  EXPECT_EQ(CurrentView(), "");
}

}  // namespace
