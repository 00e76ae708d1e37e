/*
 * Runs small battles frame by frame to pin down when heroes shoot, what a hit takes off, and how
 * bullets fly, end and leave the pool. Table rows are edited before the level is loaded and
 * started, so the new battle is built from them. An enemy needs one frame to start walking before
 * a hero will take it as a target, which is why many tests step once before adding heroes. Shots
 * are observed through the shared BulletPool, where finished bullets stay for reuse until a
 * clean-up removes them.
 */
#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "game/features/battle/bullet.h"

namespace zorvik::testing {
namespace {

using Combats = BattleTest;

// Keeps a level's one walker alive and out of the way so heroes keep firing at it.
Enemy* Walker(BattleManager* battle) {
  Enemy* enemy = battle->Enemies().at(0).Get();
  enemy->Owner()->SetPosition({360, 900, 0});
  return enemy;
}

// The pool also holds exploding and finished bullets, so its size is not the number in flight; the
// state has to be checked. The pointers are borrowed from the pool and are good only until it
// clears a bullet.
std::vector<Bullet*> FlyingBullets() {
  std::vector<Bullet*> flying;
  for (auto& bullet : BulletPool::Instance()->Bullets())
    if (bullet && bullet->State() == BulletState::Fly) flying.push_back(bullet.Get());
  return flying;
}

TEST_F(Combats, AHeroDoesItsAttackSpeedTimesAttackPerBulletWithDoubleOnACritical) {
  struct Case {
    int64_t attack;
    float attackSpeed;
    int critical;
    int64_t damage;
  };
  // Fractions are cut: 45 x 0.7 = 31.5 does 31. The fourth case shows that the minimum of 1 comes
  // after doubling: 0.3 doubled is still under 1 and does 1, whereas raising it to 1 first would
  // give 2.
  for (Case c : {Case{100, 0.5f, 0, 50},
                 {100, 0.5f, 100, 100},
                 {1, 0.3f, 0, 1},
                 {1, 0.3f, 100, 1},
                 {45, 0.7f, 0, 31}}) {
    HeroRow(1).Attack = c.attack;
    HeroRow(1).AttackSpeed = c.attackSpeed;
    HeroRow(1).Critical = c.critical;
    // Large enough that the one hit measured below cannot kill the enemy.
    EnemyRow(1).baseHealth = 1000;
    UseLevels({Row(1, 1, 1, 1, 1)});
    BattleManager* battle = StartMain(1);
    battle->GenerateHero(0, 1);
    Enemy* enemy = battle->Enemies().at(0).Get();
    int64_t full = enemy->EnemyCombat()->Health();
    // Stops in the first frame that shows a hurt enemy, so the health lost is that of a single
    // bullet.
    ASSERT_TRUE(RunUntil([&] { return enemy->EnemyCombat()->IsHurt(); }, 5));
    EXPECT_EQ(full - enemy->EnemyCombat()->Health(), c.damage) << c.attack << "/" << c.attackSpeed;
  }
}

TEST_F(Combats, CriticalChanceZeroNeverAndHundredAlwaysDoubles) {
  auto* object = engine::GameObject::Create("units");
  auto* shooter = object->AddComponent<Combat>();
  auto* target = object->AddComponent<Combat>();
  // The values are attack, health and critical chance. The 400 hits below take 200 x 7 + 200 x 14
  // = 4200, so the target never comes near death.
  target->Init({0, 1'000'000, 0});
  for (int critical : {0, 100}) {
    shooter->Init({7, 0, critical});
    // The roll is random, so one try proves little. A chance that was wrong by one in a hundred
    // would slip through 200 tries only about 13% of the time (0.99 to the power 200).
    for (int i = 0; i < 200; ++i) {
      const HitInfo& hit = target->Hit(*shooter);
      ASSERT_EQ(hit.IsCritical, critical == 100);
      ASSERT_EQ(hit.Damage, critical == 100 ? 14 : 7);
    }
  }
  shooter->Init({0, 0, 0});
  int64_t before = target->Health();
  EXPECT_EQ(target->Hit(*shooter).Damage, 1);  // the least a hit does
  EXPECT_EQ(target->Health(), before - 1);
}

TEST_F(Combats, AHeroFiresAtItsIntervalUntilItsTargetStopsWalking) {
  // The attack speed is also the number of seconds between shots, so shots are due at about 0, 0.5
  // and 1.0 seconds.
  HeroRow(1).AttackSpeed = 0.5f;
  EnemyRow(1).baseHealth = 1000;
  UseLevels({Row(1, 1, 1, 1, 1)});
  BattleManager* battle = StartMain(1);
  Enemy* enemy = Walker(battle);
  engine.Step(Frame);  // the enemy starts walking
  battle->GenerateHero(0, 1);
  Hero* hero = battle->HeroList[0].Get();
  engine.Step(Frame);
  EXPECT_EQ(hero->State(), HeroState::Attack);
  EXPECT_EQ(hero->Target(), enemy);
  EXPECT_EQ(FlyingBullets().size(), 1u);  // fired at once

  // Counts the whole pool, so a bullet that has already hit is still included. This equals the
  // shots fired only while no finished bullet has been reused.
  auto fired = [&] { return static_cast<int>(BulletPool::Instance()->Bullets().size()); };
  engine.RunSeconds(0.45);
  EXPECT_EQ(fired(), 1);
  engine.RunSeconds(0.1);
  EXPECT_EQ(fired(), 2);

  // Takes the enemy out of its walking state while the hero still holds it as target. The third
  // shot falls due within the next run, which ends about 1.05 seconds after the first.
  enemy->RecoverState();
  engine.RunSeconds(0.5);  // the next shot finds the target parked: no bullet
  EXPECT_EQ(hero->State(), HeroState::Idle);
  EXPECT_EQ(hero->Target(), nullptr);
  EXPECT_TRUE(FlyingBullets().empty());
}

TEST_F(Combats, HeroesWithNoWalkerInTheirBandStayIdleAndSilent) {
  UseLevels({Row(1, 1, 1, 1, 1)});
  BattleManager* battle = StartMain(1);
  Enemy* enemy = battle->Enemies().at(0).Get();
  PlaceHeroes(1, BattlefieldSlots());
  // Far above the field, so the enemy is alive but outside the reach of the heroes.
  enemy->Owner()->SetPosition({360, 5000, 0});
  engine.RunSeconds(0.5);
  for (auto& hero : battle->HeroList) EXPECT_EQ(hero->State(), HeroState::Idle);
  for (auto& player : battle->AttackAudios()) EXPECT_FALSE(player->IsPlaying());
  // An empty pool is stronger than no bullet in flight: none was ever made.
  EXPECT_TRUE(BulletPool::Instance()->Bullets().empty());
}

TEST_F(Combats, TwelveHeroesFiringTogetherMakeTwelveBulletsButOnlySixSounds) {
  UseLevels({Row(1, 1, 1, 1, 1)});
  BattleManager* battle = StartMain(1);
  Walker(battle);
  engine.Step(Frame);
  PlaceHeroes(1, BattlefieldSlots());
  // Heroes fire in their first frame with a target, so one step is enough and no bullet has had
  // time to land.
  engine.Step(Frame);
  EXPECT_EQ(FlyingBullets().size(), 12u);
  int playing = 0;
  // Each player that is sounding adds 1. The battle's attack sounds are shared by the heroes, so
  // the other six shots are silent.
  for (auto& player : battle->AttackAudios()) playing += player->IsPlaying();
  EXPECT_EQ(playing, 6);
}

TEST_F(Combats, AHeroTurnsToFaceTheHalfOfTheFieldItsTargetIsIn) {
  UseLevels({Row(1, 1, 1, 1, 1)});
  BattleManager* battle = StartMain(1);
  Enemy* enemy = Walker(battle);
  engine.Step(Frame);
  battle->GenerateHero(5, 1);
  Hero* hero = battle->HeroList[5].Get();
  engine.Step(Frame);
  ASSERT_EQ(hero->Target(), enemy);

  // Local x is measured from the middle of the field, so negative is the left half. Calling
  // UpdateRotation directly avoids a frame in which the enemy would walk on.
  enemy->Owner()->LocalPosition.x = -50;
  hero->UpdateRotation();
  EXPECT_TRUE(hero->TurnedAround());
  // Exactly in the middle the hero stays turned; x = 50 turns it back.
  enemy->Owner()->LocalPosition.x = 0;
  hero->UpdateRotation();
  EXPECT_TRUE(hero->TurnedAround());
  enemy->Owner()->LocalPosition.x = 50;
  hero->UpdateRotation();
  EXPECT_FALSE(hero->TurnedAround());
}

// Fire sets the three pointers below, and they are null before it. Calling it again starts a new
// battle and replaces them.
class Bullets : public BattleTest {
 protected:
  // A level with one walker, one hero and a bullet of the given speed fired by hand.
  Bullet* Fire(float speed) {
    UseLevels({Row(1, 1, 1, 1, 1)});
    battle = StartMain(1);
    enemy = battle->Enemies().at(0).Get();
    engine.Step(Frame);
    battle->GenerateHero(0, 1);
    hero = battle->HeroList[0].Get();
    hero->Hide();  // fires only by hand
    Bullet* bullet = BulletPool::Instance()->GenerateBullet();
    // With this at 1, the speed passed to Init is in units per second: 100 for 0.05 seconds is the
    // step of 5 used below.
    bullet->Speed = 1;
    bullet->Init(hero, enemy, 1, speed, false);
    return bullet;
  }

  BattleManager* battle = nullptr;
  Enemy* enemy = nullptr;
  Hero* hero = nullptr;
};

TEST_F(Bullets, ABulletWhoseStepReachesTheTargetHitsInThatFrame) {
  EnemyRow(1).moveSpeed = 0;  // the target stands still
  Bullet* bullet = Fire(100);
  engine::Vec3 at = enemy->Owner()->Position();
  int64_t health = enemy->EnemyCombat()->Health();
  bullet->Owner()->SetPosition({at.x, at.y - 5.5f, 0});
  engine.Step(0.05);  // a step of 5 units, half a unit short
  EXPECT_EQ(bullet->State(), BulletState::Fly);
  EXPECT_NEAR(bullet->Owner()->Position().y, at.y - 0.5f, 1e-4);
  EXPECT_EQ(enemy->EnemyCombat()->Health(), health);

  // Exactly one step away counts as reaching the target. The bullet is then put on the target's
  // position, which is why the comparison below can be exact.
  bullet->Owner()->SetPosition({at.x, at.y - 5, 0});
  engine.Step(0.05);
  EXPECT_EQ(bullet->State(), BulletState::Explode);
  EXPECT_EQ(bullet->Owner()->Position(), at);
  EXPECT_LT(enemy->EnemyCombat()->Health(), health);
  EXPECT_FALSE(bullet->BulletObj->ActiveSelf());
  EXPECT_TRUE(bullet->Hit->ActiveSelf());

  engine.RunSeconds(Bullet::ExplodeSeconds + 0.05);
  EXPECT_TRUE(bullet->IsOver());
  EXPECT_FALSE(bullet->Owner()->ActiveSelf());
  EXPECT_EQ(BulletPool::Instance()->GenerateBullet(), bullet);  // reused
}

TEST_F(Bullets, ABulletWhoseTargetDiesInFlightVanishesWithoutAHit) {
  Bullet* bullet = Fire(1);
  engine.Step(Frame);
  EXPECT_EQ(bullet->State(), BulletState::Fly);
  // Kills without a hit. The bullet notices in the next frame and is over, but its object is
  // hidden one frame later still.
  enemy->EnemyCombat()->SetDead();
  engine.Step(Frame);
  EXPECT_TRUE(bullet->IsOver());
  EXPECT_EQ(enemy->EnemyCombat()->Health(), 0);
  engine.Step(Frame);
  EXPECT_FALSE(bullet->Owner()->ActiveSelf());
}

TEST_F(Bullets, TheTrailShowsAfterATenthOfASecond) {
  Bullet* bullet = Fire(1);
  // The two runs end at 0.08 and 0.13 seconds, on either side of the tenth. The frame stepped
  // inside Fire comes before the bullet exists and does not count.
  engine.RunSeconds(0.08);
  EXPECT_FALSE(bullet->FXObj->ActiveSelf());
  engine.RunSeconds(0.05);
  EXPECT_TRUE(bullet->FXObj->ActiveSelf());
}

TEST_F(Bullets, DefeatFinishesEveryBulletAtOnce) {
  Bullet* bullet = Fire(1);
  // No frame is stepped afterwards: the call itself ends the bullets and drops their targets.
  battle->GameFail();
  EXPECT_TRUE(bullet->IsOver());
  EXPECT_EQ(bullet->Target(), nullptr);
}

TEST_F(Bullets, OnlyBulletsIdleForThreeToFiftyNineMinutesPastTheHourAreCleared) {
  struct Case {
    int seconds;
    bool cleared;
  };
  // Only the minutes part of the idle time counts, and it must be at least 3. 3599 seconds is 59
  // minutes and is cleared; 3600 is an hour and 0 minutes and is kept, as is 3779 (2 minutes);
  // 3780 reaches 3 again.
  for (Case c :
       {Case{179, false}, {180, true}, {3599, true}, {3600, false}, {3779, false}, {3780, true}}) {
    Bullet* bullet = Fire(1);
    bullet->SetBulletOver();
    engine.Step(Frame);  // hides itself and notes the time
    ASSERT_FALSE(bullet->Owner()->ActiveSelf());
    // Moves the clock without running a frame, so the periodic clean-up cannot act before the
    // check.
    engine::Clock::SetVirtual(bullet->OverDateTime().AddSeconds(c.seconds));
    EXPECT_EQ(bullet->CanClear(), c.cleared) << c.seconds;
    BulletPool::Instance()->ClearBullet();
    EXPECT_EQ(BulletPool::Instance()->Bullets().empty(), c.cleared) << c.seconds;
  }
}

TEST_F(Bullets, TheCleanUpRunsEveryMinute) {
  Bullet* bullet = Fire(1);
  bullet->SetBulletOver();
  // The reference turns false once the bullet is destroyed and does not keep it alive, so it can
  // be tested where a plain pointer would dangle.
  engine::Ref<Bullet> kept = bullet;
  engine.RunSeconds(170);  // two clean-ups with the bullet idle under three minutes
  EXPECT_TRUE(kept);
  engine.RunSeconds(20);
  EXPECT_FALSE(kept);
  EXPECT_TRUE(BulletPool::Instance()->Bullets().empty());
}

}  // namespace
}  // namespace zorvik::testing
