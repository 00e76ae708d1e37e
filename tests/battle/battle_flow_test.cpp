#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "engine/host/scripted_host.h"
#include "engine/log.h"
#include "game/services/host/sdk_manager.h"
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

// A phone's advert screen covers the app, which stands still as in the background: the enemies
// do not walk and the heroes do not shoot behind it, while the clock on the wall goes on.
TEST_F(BattleFlow, AVideoOrAFullScreenAdvertWatchedDuringABattleChangesNothingOnTheField) {
  struct Case {
    const char* name;
    std::function<void()> play;
    const char* callback;
    const char* answer;
  };
  const std::vector<Case> cases = {
      {"rewarded video", [] { SDKManager::Instance()->PlayVideoAd(AdType::DoubleMoney, [] {}); },
       "PlayVideoCallBack", R"({"a_networkFirmId":8,"a_adSourceId":"src-1","a_ecpm":"12.5"})"},
      {"full-screen advert", [] { SDKManager::Instance()->PlayFullScreenAd([](bool) {}); },
       "PlayFullScreenCallBack", "false"},
  };
  // What a player would see of the field: the wave and every enemy's place, health and state.
  auto field = [this](BattleManager& battle) {
    std::string seen = "wave " + std::to_string(battle.Wave());
    for (Enemy* enemy : LiveEnemies()) {
      engine::Vec3 at = enemy->Owner()->Position();
      seen += " | " + std::to_string(enemy->Type()) + " at " + std::to_string(at.x) + "," +
              std::to_string(at.y) + " health " + std::to_string(enemy->EnemyCombat()->Health()) +
              " state " + std::to_string(static_cast<int>(enemy->State()));
    }
    return seen;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ScriptedHost phone;
    phone.Receiver = ManagersObjectName;
    engine::Host::Install(&phone);
    BattleManager* battle = StartMain(9);
    PlaceHeroes(1, 2);
    engine.RunSeconds(3);
    std::string before = field(*battle);
    ASSERT_NE(before.find('|'), std::string::npos);  // enemies are walking and being shot at
    double gameTime = engine.Time();
    engine::DateTime wall = engine::Clock::Now();

    c.play();
    ASSERT_TRUE(phone.CoversApp());
    engine.RunFrames(30 * 60);
    EXPECT_EQ(field(*battle), before);
    EXPECT_EQ(engine.Time(), gameTime);
    EXPECT_NEAR((engine::Clock::Now() - wall).TotalSeconds(), 30, 0.1);

    phone.Deliver(c.callback, c.answer);
    EXPECT_FALSE(phone.CoversApp());
    engine.RunSeconds(1);
    EXPECT_NE(field(*battle), before);
    engine::Host::Install(&host);
  }
}

}  // namespace
}  // namespace zorvik::testing
