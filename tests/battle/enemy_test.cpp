/*
 * Follows an enemy through its states: born, walking, then arrived or dead, then parked for a
 * later wave. The tests check the speed, health, size and reward worked out from the tables, and
 * what an arrival or a death does to the player's level and money. State changes take effect frame
 * by frame, so the number of steps between two checks matters. SetDead stands in for a killing
 * shot, and ResetState gives an existing enemy the values of another level without a new battle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/battle_fixture.h"
#include "game/features/battle/top_bar.h"

namespace zorvik::testing {
namespace {

using Enemies = BattleTest;

// The first enemy of a level made of one row of type 1.
Enemy* FirstEnemy(BattleManager* battle) {
  // Gives null when the level made no enemy, so that a test can fail on an assertion instead of an
  // exception.
  return battle->Enemies().empty() ? nullptr : battle->Enemies()[0].Get();
}

TEST_F(Enemies, SpeedScalesWithTheScreenAndRoundsHalvesToEven) {
  struct Case {
    float moveSpeed;
    int screenHeight;
    float speed;
  };
  // A move speed of 1 is 70 units on a screen 1280 high, in proportion to the height: 70 x 1920 /
  // 1280 = 105. Halves go to the even neighbour: 52.5 to 52, 17.5 to 18 and 38.5 to 38.
  for (Case c : {Case{1, 1280, 70},
                 {1, 1920, 105},
                 {0.75f, 1280, 52},
                 {0.25f, 1280, 18},
                 {0.55f, 1280, 38}}) {
    engine.ScreenHeight = c.screenHeight;
    EnemyRow(1).moveSpeed = c.moveSpeed;
    UseLevels({Row(1, 1, 1, 1, 1)});
    Enemy* enemy = FirstEnemy(StartMain(1));
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->MoveSpeed(), c.speed) << c.moveSpeed << " at " << c.screenHeight;
  }
}

TEST_F(Enemies, HealthIsWorkedOutInSinglePrecision) {
  EnemyRow(1).baseHealth = 0.7f;
  EnemyRow(1).healthRadio = 1;
  // The result is cut to a whole number, so in double precision the enemy would have 6 health
  // instead of 7.
  HeroRow(1).Attack = 10;  // 0.7 x 10 is 6.9999999 in double precision
  UseLevels({Row(1, 1, 1, 1, 1)});
  Enemy* enemy = FirstEnemy(StartMain(1));
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->EnemyCombat()->Health(), 7);
  EXPECT_EQ(enemy->EnemyCombat()->MaxHealth(), 7);

  EnemyRow(1).healthRadio = 3;
  HeroRow(2).Attack = 25;
  // Reads the rows again. With 2 as its second argument the attack comes from hero row 2, not row
  // 1.
  enemy->ResetState(1, 2);
  EXPECT_EQ(enemy->EnemyCombat()->Health(), 52);  // 0.7 x 25 x 3 = 52.5, cut
}

TEST_F(Enemies, WalkDownGrowingFromTheFixedStartScaleAndLoseTheLevelAtTheEndLine) {
  // Used only for the size at birth. Once walking, the enemy grows from a fixed 0.6 to maxScale at
  // the end line.
  SetConfig("minScale", "0.5");
  SetConfig("maxScale", "1.2");
  UseLevels({Row(7, 1, 1, 1, 1)});
  BattleManager* battle = StartMain(7);
  Enemy* enemy = FirstEnemy(battle);
  ASSERT_NE(enemy, nullptr);
  EXPECT_FLOAT_EQ(enemy->Owner()->LocalScale.x, 0.5f);
  EXPECT_EQ(enemy->State(), EnemyState::Born);
  float x = enemy->Owner()->Position().x;
  EXPECT_GE(x, battle->GetLeftX());
  EXPECT_LE(x, battle->GetRightX());
  // The target is straight below the random starting place, so x stays the same all the way down.
  EXPECT_EQ(enemy->Target().x, x);
  EXPECT_EQ(enemy->Target().y, battle->GetEndY());

  engine.Step(Frame);  // born: starts walking next frame
  EXPECT_EQ(enemy->State(), EnemyState::Move);
  float y = enemy->Owner()->Position().y;
  engine.Step(Frame);
  EXPECT_NEAR(enemy->Owner()->Position().y, y - enemy->MoveSpeed() * Frame, 1e-3);
  EXPECT_NEAR(enemy->Owner()->LocalScale.x, 0.6f, 0.01f);  // not minScale any more
  EXPECT_EQ(enemy->Owner()->Position().x, x);

  ASSERT_TRUE(RunUntil([&] { return enemy->State() == EnemyState::Arrive; }, 60));
  // The last step is not allowed to overshoot: the enemy stands exactly on the line.
  EXPECT_EQ(enemy->Owner()->Position().y, battle->GetEndY());
  EXPECT_NEAR(enemy->Owner()->LocalScale.x, 1.2f, 1e-4);
  // Arriving does not cost the level yet; the loss is handled in the next frame, which also parks
  // the enemy.
  EXPECT_EQ(Player().GameLevel, 7);
  engine.Step(Frame);
  EXPECT_EQ(Player().GameLevel, 6);
  EXPECT_EQ(enemy->State(), EnemyState::Reset);
  EXPECT_EQ(tips->Requests.size(), 1u);
}

TEST_F(Enemies, AKillIsCountedAndPaidOnceThenTheEnemyIsParkedAfterItsDeath) {
  SetConfig("LevelRewardCoe", "3");
  SetConfig("LevelRewardMax", "100");
  // The second wave keeps the level going. With a single wave the kill would win it, and the enemy
  // would not be seen to return.
  UseLevels({Row(1, 1, 1, 1, 1), Row(1, 2, 1, 1, 1)});
  BattleManager* battle = StartMain(1);
  Enemy* enemy = FirstEnemy(battle);
  engine.RunSeconds(0.5);
  int64_t money = Player().Money;
  int kills = Player().TaskData.GetTask("daily_6_1").Count;

  enemy->EnemyCombat()->SetDead();
  engine.Step(Frame);
  EXPECT_EQ(enemy->State(), EnemyState::Dead);
  engine.RunSeconds(0.3);  // dead for many frames
  EXPECT_EQ(Player().TaskData.GetTask("daily_6_1").Count, kills + 1);
  // The living part disappears at once, while the enemy's own object stays active to show the
  // death.
  EXPECT_FALSE(engine.FindObject("Battlefield/EnemyContent/Enemy/Live"));
  EXPECT_TRUE(enemy->Owner()->ActiveSelf());

  engine.RunSeconds(0.35);  // the 0.6-second death animation is over
  EXPECT_FALSE(enemy->Owner()->ActiveSelf());
  EXPECT_EQ(enemy->State(), EnemyState::Dead);
  // The enemy stays in the dead state for a while after it is hidden, and only then is parked.
  engine.RunSeconds(0.45);
  EXPECT_EQ(enemy->State(), EnemyState::Reset);
  engine.RunSeconds(2);  // time enough for the red pocket to reach the money display
  // At level 1 the reward is five times the coefficient: 5 x 3 = 15, well under the cap.
  EXPECT_EQ(Player().Money, money + 15);
  EXPECT_EQ(Player().TaskData.GetTask("daily_6_1").Count, kills + 1);

  // Parked at a new place, where the next wave picks it up again.
  engine::Vec3 parked = enemy->Owner()->Position();
  EXPECT_EQ(parked.y, battle->GetStartY());
  engine.RunSeconds(2);
  // Still one enemy: the second wave took the parked one instead of making another.
  EXPECT_EQ(battle->Enemies().size(), 1u);
  EXPECT_EQ(enemy->State(), EnemyState::Move);
  EXPECT_EQ(enemy->Target().x, parked.x);
  EXPECT_TRUE(engine.FindObject("Battlefield/EnemyContent/Enemy/Live"));
  EXPECT_GT(enemy->EnemyCombat()->Health(), 0);
}

TEST_F(Enemies, AnEnemyKilledAsItWouldArriveDiesAndDoesNotLoseTheLevel) {
  UseLevels({Row(8, 1, 1, 1, 1)});
  BattleManager* battle = StartMain(8);
  Enemy* enemy = FirstEnemy(battle);
  engine.Step(Frame);
  // A tenth of a unit above the line, so the next walking step would arrive. Death has to be
  // looked at before movement for the enemy to end up dead here.
  enemy->Owner()->SetPosition({enemy->Target().x, battle->GetEndY() + 0.1f, 0});
  enemy->EnemyCombat()->SetDead();
  engine.Step(Frame);
  EXPECT_EQ(enemy->State(), EnemyState::Dead);
  engine.RunSeconds(0.5);
  EXPECT_EQ(Player().GameLevel, 9);  // the only enemy died: won, not lost
  EXPECT_TRUE(tips->Requests.empty());
}

TEST_F(Enemies, TheKillRewardGrowsEveryFiveLevelsUpToItsCap) {
  SetConfig("LevelRewardCoe", "2");
  SetConfig("LevelRewardMax", "25");
  struct Case {
    int level;
    int64_t reward;
  };
  UseLevels({Row(1, 1, 1, 1, 1)});
  Enemy* enemy = FirstEnemy(StartMain(1));
  // With a coefficient of 2 the reward starts at 10 and gains 6 at every fifth level: 16 from
  // level 5, 22 from level 10. Level 15 would give 28, which the cap holds at 25.
  for (Case c : {Case{1, 10}, {4, 10}, {5, 16}, {9, 16}, {10, 22}, {14, 22}, {15, 25}, {40, 25}}) {
    ASSERT_TRUE(enemy->ResetState(1, c.level));
    int64_t before = Player().Money;
    // Pays within the call, so no frame is needed before reading the money.
    enemy->AddRedPocket();
    EXPECT_EQ(Player().Money - before, c.reward) << c.level;
  }
}

TEST_F(Enemies, TheHealthBarFollowsTheHealthBetweenItsWidths) {
  UseLevels({Row(1, 1, 1, 1, 1)});
  Enemy* enemy = FirstEnemy(StartMain(1));
  auto* bar = enemy->Owner()->GetComponent<TopBar>();
  ASSERT_NE(bar, nullptr);
  bar->Min = 10;
  bar->Max = 110;
  EXPECT_EQ(bar->LifeBar->Size.x, 100);  // the scene's full bar
  // The width runs from Min to Max: 10 + 0.25 x (110 - 10) = 35. Values outside 0 to 1 are held at
  // the ends.
  bar->SetLife(0.25f);
  EXPECT_FLOAT_EQ(bar->LifeBar->Size.x, 35);
  bar->SetLife(-1);
  EXPECT_FLOAT_EQ(bar->LifeBar->Size.x, 10);
  bar->SetLife(2);
  EXPECT_FLOAT_EQ(bar->LifeBar->Size.x, 110);
  // Not-a-number compares false with everything, so a plain clamp could let it through into the
  // width. It has to end at Min.
  bar->SetLife(std::nanf(""));
  EXPECT_FLOAT_EQ(bar->LifeBar->Size.x, 10);
}

}  // namespace
}  // namespace zorvik::testing
