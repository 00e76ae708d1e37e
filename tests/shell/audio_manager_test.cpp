/*
 * Exercises the game's audio manager with made-up clips and simulated time, so no sound device or
 * real waiting is involved as far as the tests go. Sounds play through a pool of players that the
 * tests inspect to see what is audible and how many players were needed. Music and effects have
 * separate switches, kept through the installed Prefs store. That store therefore has to be
 * installed before a manager is made, and uninstalled before the store is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "game/services/ui/audio_manager.h"
#include "support/temp_dir.h"

using namespace zorvik;

namespace {

std::vector<engine::AudioClipPtr> ShortClips() {
  std::vector<engine::AudioClipPtr> clips;
  // The two music clips last 30 s and the effects 0.2 s, so a short run ends the effects and a
  // longer one shows whether music loops. There is no "warning" clip, which the test for a missing
  // clip relies on.
  for (std::string name : {"main", "login", "click", "merge", "money"})
    clips.push_back(std::make_shared<const engine::AudioClip>(
        engine::AudioClip{name, name == "main" || name == "login" ? 30.0f : 0.2f}));
  return clips;
}

// The object is inactive while the component is added, so the clip list is already filled when the
// object becomes active.
AudioManager* MakeAudio() {
  auto* object = engine::GameObject::Create("GameManagers");
  object->SetActive(false);
  auto* audio = object->AddComponent<AudioManager>();
  audio->AudioClipList = ShortClips();
  object->SetActive(true);
  return audio;
}

// An empty name counts all playing players. IsPlaying is tested first, so Clip is not read on a
// silent player, which may have none.
int Playing(const AudioManager& audio, const std::string& clip = "") {
  int count = 0;
  for (auto& player : audio.Players())
    count += player->IsPlaying() && (clip.empty() || player->Clip->Name == clip);
  return count;
}

// Prefs is given a bare pointer while the fixture owns the store, so TearDown takes it out before
// the members are destroyed. The engine is declared last and so goes before the store.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Prefs::Install(store.get()); }
  void TearDown() override { engine::Prefs::Install(nullptr); }
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
  engine::Engine engine;
};

TEST_F(AudioManagerTest, ThePoolGrowsToTheMostSoundsAtOnceAndReusesFreePlayers) {
  auto* audio = MakeAudio();
  audio->Click();
  audio->Merge();
  audio->Money();
  EXPECT_EQ(audio->Players().size(), 3u);
  EXPECT_EQ(Playing(*audio), 3);

  // 0.25 s is longer than the 0.2 s effects, so all three players are free again. The next three
  // sounds reuse them, and the fourth finds none free and adds a player.
  engine.RunSeconds(0.25);
  EXPECT_EQ(Playing(*audio), 0);
  audio->Click();
  audio->Merge();
  EXPECT_EQ(audio->Players().size(), 3u);
  audio->Money();
  audio->Click();
  EXPECT_EQ(audio->Players().size(), 4u);
  EXPECT_EQ(Playing(*audio), 4);
}

TEST_F(AudioManagerTest, LoopingMusicKeepsItsPlayerAndStopsByName) {
  auto* audio = MakeAudio();
  audio->PlayLogin();
  // 40 s is past the end of the 30 s clip, so the music can still be playing only because it
  // loops.
  engine.RunSeconds(40);
  EXPECT_EQ(Playing(*audio, "login"), 1);
  audio->PlayMain();
  EXPECT_EQ(audio->Players().size(), 2u);
  audio->StopLogin();
  EXPECT_EQ(Playing(*audio, "login"), 0);
  EXPECT_EQ(Playing(*audio, "main"), 1);
  // The login music still held the first player when the main music began, so the main music is on
  // the second one.
  auto* main = audio->Players()[1].Get();
  EXPECT_FLOAT_EQ(main->Volume(), 0.8f);
  EXPECT_TRUE(main->Loop);
}

// The stored value is 1 for off and 0 for on. Main music asked for while off stays silent, and
// switching on starts it without another PlayMain call.
TEST_F(AudioManagerTest, MusicOffSilencesMusicAndSwitchingOnStartsTheMainMusic) {
  auto* audio = MakeAudio();
  audio->ChangeSoundStates(false);
  EXPECT_EQ(audio->GetSoundInfo(), 1);
  audio->PlayMain();
  EXPECT_EQ(Playing(*audio, "main"), 0);
  audio->Click();  // effects have their own switch
  EXPECT_EQ(Playing(*audio, "click"), 1);

  audio->ChangeSoundStates(true);
  EXPECT_EQ(audio->GetSoundInfo(), 0);
  EXPECT_EQ(Playing(*audio, "main"), 1);
  audio->ChangeSoundStates(false);
  EXPECT_EQ(Playing(*audio, "main"), 0);
}

// The missing clip still adds a player to the pool, but that player must not start.
TEST_F(AudioManagerTest, AMissingClipIsLoggedAndItsPlayerStaysSilent) {
  auto* audio = MakeAudio();
  engine::LogCapture log;
  audio->Warning();
  EXPECT_TRUE(log.Contains("audio is not found 404 : warning"));
  ASSERT_EQ(audio->Players().size(), 1u);
  EXPECT_FALSE(audio->Players()[0]->IsPlaying());
}

// Attack sounds use sources outside the pool, which the manager reaches through the AttackPlayers
// callback. The switch changes their volume, whereas a pooled effect such as Click is skipped
// altogether and doesn't even create a player.
TEST_F(AudioManagerTest, TheEffectsSwitchSetsTheVolumeOfTheAttackPlayers) {
  auto* audio = MakeAudio();
  auto* attack = audio->Owner()->AddComponent<engine::AudioSource>();
  audio->AttackPlayers = [&] { return std::vector<engine::AudioSource*>{attack}; };
  audio->ChangeSoundEffectStates(false);
  EXPECT_EQ(attack->Volume(), 0.0f);
  audio->Click();
  EXPECT_TRUE(audio->Players().empty());
  audio->ChangeSoundEffectStates(true);
  EXPECT_EQ(attack->Volume(), 1.0f);
}

// Two runs of the game on one settings file. The first switches effects off, and the second must
// read that back while the untouched music switch stays on.
TEST(AudioSwitches, SurviveARestart) {
  zorvik::testing::TempDir dir;
  auto file = dir.Path() / "settings.db";
  {
    auto store = engine::SettingsStore::Open(file);
    ASSERT_NE(store, nullptr);
    engine::Prefs::Install(store.get());
    engine::Engine engine;
    auto* audio = MakeAudio();
    EXPECT_EQ(audio->GetSoundInfo(), 0);
    EXPECT_EQ(audio->GetSoundEffectInfo(), 0);
    audio->ChangeSoundEffectStates(false);
    // Has to come before the end of the block, where the store that Prefs points to is destroyed.
    engine::Prefs::Install(nullptr);
  }
  auto store = engine::SettingsStore::Open(file);
  ASSERT_NE(store, nullptr);
  engine::Prefs::Install(store.get());
  {
    // The inner block ends this engine while the store is still installed; Prefs is cleared after
    // it.
    engine::Engine engine;
    auto* audio = MakeAudio();
    EXPECT_EQ(audio->GetSoundEffectInfo(), 1);
    EXPECT_EQ(audio->GetSoundInfo(), 0);
    audio->Click();
    EXPECT_EQ(Playing(*audio), 0);
    audio->PlayMain();
    EXPECT_EQ(Playing(*audio, "main"), 1);
  }
  engine::Prefs::Install(nullptr);
}

// Checks the real library for the names listed here; further clips are allowed, but each needs a
// length above zero.
TEST(AudioLibrary, HoldsEveryClipTheGameNames) {
  engine::Engine engine;
  auto clips = engine::AudioClips::LoadLibrary();
  std::set<std::string> names;
  for (auto& clip : clips) {
    names.insert(clip->Name);
    EXPECT_GT(clip->Length, 0) << clip->Name;
  }
  for (std::string name :
       {"login", "main", "click", "warning", "get", "success", "fail", "levelup", "skill",
        "sunflower", "money", "sell", "merge", "alarm", "turntable", "reward", "lose"})
    EXPECT_TRUE(names.contains(name)) << name;
}

}  // namespace
