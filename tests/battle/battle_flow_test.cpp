/*
 * Plays whole levels frame by frame to check how a battle ends and what follows. A win or a loss
 * first changes and saves the game level, then shows its effect during a pause, after which the
 * manager starts the saved level by itself. The tests call neither the end of a level nor its
 * restart; they place heroes or leave the slots empty and wait.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "battle/battle_fixture.h"
#include "engine/log.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik::testing {
namespace {

using BattleFlow = BattleTest;

TEST_F(BattleFlow, HeroesInTheSlotsWinTheSavedLevelAndTheNextStartsTwoSecondsLater) {
  BattleManager* battle = StartMain(7);
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->Wave(), 1);
  PlaceHeroes(12, BattlefieldSlots());

  ASSERT_TRUE(RunUntil([&] { return Player().GameLevel == 8; }, 120));
  EXPECT_TRUE(battle->InPause());
  EXPECT_TRUE(battle->PendingRows().empty());
  EXPECT_EQ(StoredGameLevel(), 8);  // saved before the pause
  EXPECT_TRUE(engine.FindObject("Battlefield/Effects/GameSuccessFx"));
  EXPECT_TRUE(tips->Requests.empty());

  // The two runs stop 0.1 seconds before and after the end of the pause, so they fix its length
  // without depending on one frame.
  engine.RunSeconds(BattleManager::PauseSeconds - 0.1);
  EXPECT_TRUE(battle->InPause());
  engine.RunSeconds(0.2);
  EXPECT_FALSE(battle->InPause());
  EXPECT_FALSE(engine.FindObject("Battlefield/Effects/GameSuccessFx"));
  EXPECT_EQ(battle->Wave(), 1);
  EXPECT_FALSE(LiveEnemies().empty());  // level 8's first wave is walking
  EXPECT_EQ(Player().GameLevel, 8);
}

TEST_F(BattleFlow, AnEnemyReachingTheEndLineLosesBackToTheBlocksFirstLevel) {
  engine::LogCapture log;
  BattleManager* battle = StartMain(9);
  ASSERT_TRUE(RunUntil([&] { return !tips->Requests.empty(); }, 120));

  EXPECT_EQ(Player().GameLevel, 6);
  EXPECT_EQ(StoredGameLevel(), 6);
  ASSERT_EQ(tips->Requests.size(), 1u);
  ASSERT_EQ(tips->Requests[0].size(), 1u);
  EXPECT_EQ(std::any_cast<std::string>(tips->Requests[0][0]),
            LocalizationManager::GetStringOf("fail_text"));
  // A lookup that merely returned its key would satisfy the comparison above, so this makes sure a
  // real text was found.
  EXPECT_NE(std::any_cast<std::string>(tips->Requests[0][0]), "fail_text");
  EXPECT_TRUE(battle->InPause());
  EXPECT_TRUE(LiveEnemies().empty());  // every enemy went back to its pool
  EXPECT_TRUE(engine.FindObject("Battlefield/Effects/GameFailFx"));

  engine.RunSeconds(BattleManager::PauseSeconds + 0.1);
  EXPECT_FALSE(battle->InPause());
  EXPECT_FALSE(engine.FindObject("Battlefield/Effects/GameFailFx"));
  EXPECT_EQ(battle->Wave(), 1);
  EXPECT_FALSE(LiveEnemies().empty());  // level 6 starts over
  EXPECT_EQ(log.Count("ui not exist"), 0);
}

}  // namespace
}  // namespace zorvik::testing
