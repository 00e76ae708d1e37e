/*
 * Tests the battle manager's single rules: the choice of level rows, the timing of waves, targets,
 * win and loss, shot sounds and the hero slots. Most tests replace the level table before
 * StartMain, because its first frame already starts the level and sends the first enemy. Times are
 * then counted from that frame, and the chosen waits fall between two events and not on them.
 * Enemies are killed or moved directly, so no test here depends on how strong a hero is.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "engine/log.h"
#include "game/services/ui/audio_manager.h"

namespace zorvik::testing {
namespace {

using Battle = BattleTest;

TEST(BattleLevels, FromFiftyOnTheTableLevelsElevenToFiftyRepeat) {
  struct Case {
    int level, tableLevel;
  };
  // Above 50 the result equals 11 + (level - 11) % 40. For 90 that is 11 + 79 % 40 = 50, and for
  // 91 it is 11 + 80 % 40 = 11, so both ends of the repeated range are covered.
  for (Case c : {Case{1, 1}, {49, 49}, {50, 50}, {51, 11}, {52, 12}, {89, 49}, {90, 50}, {91, 11}})
    EXPECT_EQ(BattleManager::TableLevel(c.level), c.tableLevel) << c.level;
}

TEST_F(Battle, RepeatedLevelsRaiseTheEnemyLevelFromTheGameLevel) {
  struct Case {
    int level, tableLevel;
    std::set<int> enemyLevels;
  };
  BattleManager* battle = StartMain(1);
  // Level 50 is still played with the levels in its own rows, so the expected set is taken from
  // the loaded table. From 51 on, the rows are given one level derived from the game level; the
  // expected 11 and 19 agree with 51 / 5 + 1 and 90 / 5 + 1 in whole numbers.
  std::set<int> ownLevels;
  for (auto& row : MutableTable<LevelTbl>().list)
    if (row.id == 50) ownLevels.insert(row.level);
  for (const Case& c : {Case{50, 50, ownLevels}, {51, 11, {11}}, {90, 50, {19}}}) {
    battle->StartLevel(c.level);
    std::set<int> ids, levels;
    // Read straight after StartLevel, before a frame has run, while the first wave's rows are
    // still in the list.
    for (auto& row : battle->PendingRows()) {
      ids.insert(row.id);
      levels.insert(row.level);
    }
    EXPECT_EQ(ids, std::set<int>{c.tableLevel}) << c.level;
    EXPECT_EQ(levels, c.enemyLevels) << c.level;
  }
}

TEST_F(Battle, EveryFifthLevelAnnouncesTheBossWithTheAlarm) {
  auto alarms = [] {
    int playing = 0;
    // The conditions are joined so that a missing player or a player without a clip counts as 0
    // and is not looked into further.
    for (auto& player : AudioManager::Instance()->Players())
      playing += player && player->IsPlaying() && player->Clip && player->Clip->Name == "alarm";
    return playing;
  };
  StartMain(6);
  EXPECT_FALSE(engine.FindObject("Battlefield/Effects/BossComingFx"));
  EXPECT_EQ(alarms(), 0);
  BattleManager::Instance()->StartLevel(10);
  EXPECT_TRUE(engine.FindObject("Battlefield/Effects/BossComingFx"));
  EXPECT_EQ(alarms(), 1);
}

TEST_F(Battle, WavesLeaveEveryFiveSecondsWithTheirEnemiesSpacedBy300Milliseconds) {
  // The second enemy is due at 0.3 seconds, between the checks at 0.25 and 0.35. The missing wave
  // 2 still takes its five seconds, so wave 3 comes on the third turn and not early.
  UseLevels({Row(1, 1, 1, 2, 1), Row(1, 3, 1, 1, 1)});  // no wave 2
  BattleManager* battle = StartMain(1);
  EXPECT_EQ(battle->Enemies().size(), 1u);  // the first one comes at once
  engine.RunSeconds(0.25);
  EXPECT_EQ(battle->Enemies().size(), 1u);
  engine.RunSeconds(0.1);
  EXPECT_EQ(battle->Enemies().size(), 2u);

  engine.RunSeconds(5);  // wave 2 sends nothing
  EXPECT_EQ(battle->Wave(), 2);
  EXPECT_EQ(battle->Enemies().size(), 2u);
  EXPECT_TRUE(battle->SendingWaves());

  engine.RunSeconds(5);
  EXPECT_EQ(battle->Wave(), 3);
  EXPECT_EQ(battle->Enemies().size(), 3u);
  EXPECT_TRUE(battle->PendingRows().empty());
  // Sending ends only when the clock comes round once more after the last wave, not when the last
  // row has left the list.
  engine.RunSeconds(5);
  EXPECT_FALSE(battle->SendingWaves());
}

TEST_F(Battle, ALongWaveIsStillSendingWhenTheNextOneStarts) {
  // Twenty enemies need 19 gaps of 0.3 seconds, 5.7 in all, so wave 1 is still sending when wave 2
  // starts at 5 seconds. By 6.6 seconds both are through: 20 + 2 = 22.
  UseLevels({Row(1, 1, 1, 20, 1), Row(1, 2, 1, 2, 1)});
  BattleManager* battle = StartMain(1);
  engine.RunSeconds(5.1);
  EXPECT_EQ(battle->Wave(), 2);
  EXPECT_EQ(battle->RunningRoutineCount(), 2);
  engine.RunSeconds(1.5);
  EXPECT_EQ(battle->Enemies().size(), 22u);
}

TEST_F(Battle, RowsWithAnUnknownEnemyTypeOrHeroLevelAreSkippedAndTheLevelGoesOn) {
  engine::LogCapture log;
  // The first row has an unknown enemy type and the second an unknown level; each is reported
  // once, whatever its number of enemies. The valid row of the same wave and the next wave must
  // still come.
  UseLevels({Row(1, 1, 999, 2, 1), Row(1, 1, 1, 2, 999), Row(1, 1, 1, 1, 1), Row(1, 2, 1, 1, 1)});
  BattleManager* battle = StartMain(1);
  EXPECT_EQ(battle->Enemies().size(), 1u);
  EXPECT_EQ(log.Count("row skipped"), 2);
  engine.RunSeconds(5.1);
  EXPECT_EQ(battle->Enemies().size(), 2u);
}

TEST_F(Battle, TargetsAreTheNearestWalkersInsideTheHeroesBand) {
  UseLevels({Row(1, 1, 1, 3, 1)});
  BattleManager* battle = StartMain(1);
  engine.RunSeconds(1);
  ASSERT_EQ(battle->Enemies().size(), 3u);
  Enemy* far = battle->Enemies()[0].Get();
  Enemy* near = battle->Enemies()[1].Get();
  Enemy* tied = battle->Enemies()[2].Get();
  engine::Vec3 hero{300, 100, 0};
  float band = battle->Distance();
  EXPECT_EQ(band, 900);

  // Two enemies stand 100 to either side and 50 above the hero, at equal distance, and the third
  // 1350 above, outside the band of 900. Sending an enemy back with RecoverState takes it out of
  // the choice, so the candidates fall away one by one.
  far->Owner()->SetPosition({300, 100 + 1.5f * band, 0});
  near->Owner()->SetPosition({400, 150, 0});
  tied->Owner()->SetPosition({200, 150, 0});
  EXPECT_EQ(battle->GetTargetEnemy(hero), near);  // the earlier of two at the same distance
  near->RecoverState();
  EXPECT_EQ(battle->GetTargetEnemy(hero), tied);
  tied->RecoverState();
  EXPECT_EQ(battle->GetTargetEnemy(hero), nullptr);  // too far above, though it is the only one
  // Exactly at the edge, 900 above the hero, an enemy still counts as inside.
  far->Owner()->SetPosition({300, 100 + band, 0});
  EXPECT_EQ(battle->GetTargetEnemy(hero), far);
}

TEST_F(Battle, DefeatGoesBackToTheFirstLevelOfTheBlockOfFive) {
  struct Case {
    int level, after;
    bool saved;
  };
  // The first level of a block is level - (level - 1) % 5: for 9 that is 9 - 3 = 6, for 10 it is
  // 10 - 4 = 6. Levels 6 and 1 both stay where they are, but only level 6 is saved again; there
  // the new time is what makes the stored text differ.
  for (Case c : {Case{9, 6, true}, {6, 6, true}, {10, 6, true}, {1, 1, false}}) {
    BattleManager* battle = StartMain(c.level);
    std::string stored = store->GetString(DataManager::PlayerKey);
    engine::Clock::SetVirtual(engine::Clock::Now().AddSeconds(1));  // a save stamps a new time
    battle->GameFail();
    EXPECT_EQ(Player().GameLevel, c.after) << c.level;
    EXPECT_EQ(store->GetString(DataManager::PlayerKey) != stored, c.saved) << c.level;
    EXPECT_EQ(StoredGameLevel(), c.after) << c.level;
  }
}

TEST_F(Battle, DefeatStopsTheWaveRoutineButNotTheWaveClock) {
  // The defeat comes at 4 seconds, with wave 1 still sending. At 5.1 seconds the clock has started
  // wave 2 in the middle of the pause, and at 6.1 the pause is over and the level begins anew.
  UseLevels({Row(6, 1, 1, 20, 1), Row(6, 2, 1, 1, 1)});
  BattleManager* battle = StartMain(6);
  engine.RunSeconds(4);
  battle->GameFail();
  EXPECT_EQ(battle->RunningRoutineCount(), 0);
  size_t created = battle->Enemies().size();
  engine.RunSeconds(0.5);
  EXPECT_EQ(battle->Enemies().size(), created);

  engine.RunSeconds(0.6);  // the clock reaches five seconds during the pause
  EXPECT_TRUE(battle->InPause());
  EXPECT_EQ(battle->Wave(), 2);
  EXPECT_EQ(LiveEnemies().size(), 1u);
  engine.RunSeconds(1);
  EXPECT_FALSE(battle->InPause());
  EXPECT_EQ(battle->Wave(), 1);  // level 6 again, from its first wave
  // Wave 1 has taken its row on the restart, so the one left belongs to wave 2.
  EXPECT_EQ(battle->PendingRows().size(), 1u);
}

TEST_F(Battle, EnemiesDyingInTheSameFrameWinTheLevelOnce) {
  UseLevels({Row(3, 1, 1, 2, 1)});
  BattleManager* battle = StartMain(3);
  engine.RunSeconds(0.5);
  ASSERT_EQ(LiveEnemies().size(), 2u);
  // Both are marked dead before a frame runs, so the manager meets them together. A win counted
  // per enemy would lead to level 5 instead of 4.
  for (Enemy* enemy : LiveEnemies()) enemy->EnemyCombat()->SetDead();
  engine.Step(Frame);
  EXPECT_TRUE(battle->InPause());
  EXPECT_EQ(Player().GameLevel, 4);
  EXPECT_EQ(StoredGameLevel(), 4);
}

TEST_F(Battle, NoVictoryWhileWavesAreStillToCome) {
  UseLevels({Row(3, 1, 1, 1, 1), Row(3, 2, 1, 1, 1)});
  BattleManager* battle = StartMain(3);
  engine.RunSeconds(0.5);
  // An empty field alone is no victory: the row of wave 2 is still pending, so the level stays at
  // 3 until that enemy has come and died too.
  LiveEnemies().at(0)->EnemyCombat()->SetDead();
  engine.Step(Frame);
  EXPECT_FALSE(battle->Victory());
  EXPECT_EQ(Player().GameLevel, 3);
  engine.RunSeconds(5);
  LiveEnemies().at(0)->EnemyCombat()->SetDead();
  engine.Step(Frame);
  EXPECT_TRUE(battle->Victory());
  EXPECT_EQ(Player().GameLevel, 4);
}

TEST_F(Battle, AWonLevelSendsNothingMoreAndItsEnemiesCannotUndoTheWin) {
  UseLevels({Row(9, 1, 1, 3, 1), Row(10, 1, 1, 1, 1)});
  BattleManager* battle = StartMain(9);
  // The first of three dies before the other two are out: the level is not won yet.
  ASSERT_EQ(LiveEnemies().size(), 1u);
  LiveEnemies()[0]->EnemyCombat()->SetDead();
  engine.Step(Frame);
  EXPECT_FALSE(battle->InPause());
  EXPECT_EQ(Player().GameLevel, 9);
  // Each of the others dies as it comes; the last one wins.
  ASSERT_TRUE(RunUntil(
      [&] {
        for (Enemy* enemy : LiveEnemies()) enemy->EnemyCombat()->SetDead();
        return battle->InPause();
      },
      2));
  EXPECT_EQ(battle->Enemies().size(), 3u);
  EXPECT_EQ(Player().GameLevel, 10);

  // Nothing of level 9 comes during the pause, and an enemy at the end line undoes nothing.
  size_t created = battle->Enemies().size();
  engine.RunSeconds(1);
  EXPECT_EQ(battle->Enemies().size(), created);
  // Called directly in place of an enemy reaching the end line. If it took effect after the win,
  // level 10 would drop to 6, the start of its block.
  battle->GameFail();
  EXPECT_EQ(Player().GameLevel, 10);
  EXPECT_EQ(StoredGameLevel(), 10);
  EXPECT_TRUE(tips->Requests.empty());  // no defeat message
  engine.RunSeconds(1.1);
  EXPECT_FALSE(battle->InPause());
  EXPECT_EQ(battle->PendingRows().size(), 0u);  // level 10 has started with its one wave
}

TEST_F(Battle, AtMostSixShotSoundsPlayAtOnceAndNoneWithEffectsOff) {
  BattleManager* battle = StartMain(1);
  auto playing = [&] {
    int count = 0;
    for (auto& player : battle->AttackAudios()) count += player->IsPlaying();
    return count;
  };
  ASSERT_EQ(battle->AttackAudios().size(), 6u);
  // Eight shots are asked for but only six players exist; the last two requests find all of them
  // busy and add nothing.
  for (int i = 0; i < 8; ++i) battle->PlayAttackAudio();
  EXPECT_EQ(playing(), 6);
  // Stopped so that the count after switching effects off starts from 0. Switching also changes
  // the volume of the existing players, in both directions.
  for (auto& player : battle->AttackAudios()) player->Stop();

  AudioManager::Instance()->ChangeSoundEffectStates(false);
  for (auto& player : battle->AttackAudios()) EXPECT_EQ(player->Volume(), 0);
  battle->PlayAttackAudio();
  EXPECT_EQ(playing(), 0);
  AudioManager::Instance()->ChangeSoundEffectStates(true);
  for (auto& player : battle->AttackAudios()) EXPECT_EQ(player->Volume(), 1);
}

TEST_F(Battle, TheGridPlacesRaisesAndHidesHeroesBySlot) {
  engine::LogCapture log;
  BattleManager* battle = StartMain(1);
  ASSERT_EQ(static_cast<int>(battle->HeroList.size()), BattlefieldSlots());
  // The heroes exist from the start, one per slot and inactive, so the same object can be watched
  // through placing, raising and hiding.
  Hero* hero = battle->HeroList[3].Get();
  EXPECT_FALSE(hero->Owner()->ActiveSelf());

  battle->GenerateHero(3, 2);
  EXPECT_TRUE(hero->Owner()->ActiveSelf());
  EXPECT_EQ(hero->State(), HeroState::Idle);
  battle->LevelUpHero(3);
  EXPECT_EQ(hero->Level(), 3);
  const HeroConfig& row = HeroRow(3);
  // The product is cut to a whole number, not rounded, and is calculated in float as here; a
  // different order or type could give a value one off.
  EXPECT_EQ(hero->HeroCombat()->AttackValue(),
            static_cast<int64_t>(row.AttackSpeed * static_cast<float>(row.Attack)));
  EXPECT_FLOAT_EQ(hero->AttackTime(), row.AttackSpeed);

  battle->HideHero(3);
  EXPECT_FALSE(hero->Owner()->ActiveSelf());
  EXPECT_EQ(hero->State(), HeroState::Hide);

  // Valid slots run from 0 to the slot count less one. The first index past the end and -1 are
  // each reported and otherwise ignored.
  battle->GenerateHero(BattlefieldSlots(), 1);
  battle->HideHero(-1);
  EXPECT_EQ(log.Count("no hero slot"), 2);
}

}  // namespace
}  // namespace zorvik::testing
