/*
 * Checks how media descriptions are parsed and how skeletons and sounds play over simulated time,
 * and that the shipped art covers what the game tables name. Parser tests feed small inline JSON
 * texts and look at both the result and the log. Content tests gather names with Column into sets
 * and look each one up in an atlas or load it as a skeleton. Playback tests advance an Engine by
 * chosen amounts and compare completions or the playing flag with the clip and animation lengths.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/sprites/sprite_atlas.h"
#include "game/rules/common/byte_reader.h"
#include "support/fixture_content.h"

using namespace zorvik::engine;

namespace {

// Joins one column of a table from both config folders, duplicates included; callers that need
// distinct names put them in a set. A missing table fails the test but does not stop the other
// folder from being read.
std::vector<std::string> Column(const std::string& table, const std::string& column) {
  std::vector<std::string> values;
  for (std::string folder : {"Config", "Config_Audit"}) {
    // A missing file is parsed as JSON null, which is not an array, so it takes the same failure
    // branch as a table of the wrong shape.
    auto rows = ParseJson(Resources::LoadText(folder + "/" + table).value_or("null"));
    if (!rows || !rows->is_array()) {
      ADD_FAILURE() << "table " << folder << "/" << table << " is missing";
      continue;
    }
    for (auto& row : *rows) {
      const Json& value = row[column];
      // Values that are not strings are turned into their JSON text, so a number such as 3 becomes
      // "3" and can be joined into a sprite name.
      values.push_back(value.is_string() ? value.get<std::string>() : value.dump());
    }
  }
  return values;
}

TEST(SpriteAtlas, SkipsBadEntriesAndRejectsBadText) {
  LogCapture log;
  auto atlas = SpriteAtlas::Parse(
      R"({"name":"Atlas_UI","sprites":[{"name":"ok","width":10,"height":12},)"
      R"({"name":"","width":5,"height":5},{"name":"flat","width":10,"height":0},)"
      R"({"name":"odd","width":"wide","height":3}]})");
  EXPECT_EQ(atlas, nullptr);  // a size that is not a number makes the whole file unreadable
  // The same text without the non-numeric width parses, and its nameless and zero-height entries
  // are dropped one by one, leaving "ok".
  atlas = SpriteAtlas::Parse(
      R"({"name":"Atlas_UI","sprites":[{"name":"ok","width":10,"height":12},)"
      R"({"name":"","width":5,"height":5},{"name":"flat","width":10,"height":0}]})");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"ok"}));
  EXPECT_EQ(atlas->GetSprite("ok")->Size, (Vec2{10, 12}));
  EXPECT_EQ(atlas->GetSprite("flat"), nullptr);
  // In turn: no text, an array at the top, no atlas name, sprites that are not a list, and text
  // cut off after the first brace.
  for (const char* bad : {"", "[]", "{\"sprites\":[]}", "{\"name\":\"x\",\"sprites\":{}}", "{"})
    EXPECT_EQ(SpriteAtlas::Parse(bad), nullptr) << bad;
  EXPECT_TRUE(log.Contains("sprite atlas"));

  // Unlike Parse, Load answers a missing atlas with an empty one rather than null, so callers can
  // look up sprites without checking the pointer.
  auto missing = SpriteAtlas::Load("Atlas_Nothing");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->SpriteCount(), 0);
  EXPECT_TRUE(log.Contains("sprite atlas not loaded: Atlas/Atlas_Nothing"));
}

TEST(SpriteAtlas, TheShippedAtlasesHoldEverySpriteTheTablesAndTextsName) {
  zorvik::testing::ShippedContentRoot shipped;
  auto ui = SpriteAtlas::Load("Atlas_UI");
  auto role = SpriteAtlas::Load("Atlas_Role");
  // These names are listed by hand, and the sets below add those found in the tables. Duplicates
  // between tables and folders collapse here.
  std::set<std::string> uiNames{
      "ui_icon_tlz",    "ui_icon_hb_1",   "ui_icon_s",     "ui_icon1_zuanshi", "ui_btn_gk",
      "ui_btn_slhb_hb", "ui_btn_slhb_tx", "ui_icon_ysj_3", "ui_icon_ysj_4",    "ui_icon_ysj_5"};
  // Heads run from 1 to 15.
  for (int head = 1; head < 16; ++head) uiNames.insert("icon_head_" + std::to_string(head));
  for (auto& name : Column("SevenGoal", "icon")) uiNames.insert(name);
  for (auto& name : Column("Task", "rewardIcon")) uiNames.insert(name);
  for (auto& name : Column("Roulette", "icon")) uiNames.insert(name);
  for (auto& name : Column("PigLevel", "pigIcon")) uiNames.insert(name);
  for (auto& name : Column("Robot", "photo")) uiNames.insert(name);
  for (auto& [key, text] :
       zorvik::ByteReader(Resources::LoadText("Config/zhhans").value_or("")).ReadDictionary())
    if (key.starts_with("redRecord_")) uiNames.insert(text.substr(text.find(',') + 1));
  // EXPECT rather than ASSERT, so one run reports each missing sprite.
  for (auto& name : uiNames) EXPECT_NE(ui->GetSprite(name), nullptr) << name;

  std::set<std::string> roleNames;
  for (auto& name : Column("Hero", "ImageName")) roleNames.insert(name);
  // Bullet sprites are named by joining this prefix to the hero's bullet type.
  for (auto& type : Column("Hero", "BulletType")) roleNames.insert("zd_dan_" + type);
  // Requires at least 73 distinct names, so that a shrunken Hero table cannot make the loop below
  // pass with little to check.
  ASSERT_GT(roleNames.size(), 72u);
  for (auto& name : roleNames) EXPECT_NE(role->GetSprite(name), nullptr) << name;
}

TEST(SkeletonData, EveryEnemyAndHeroHasTheAnimationsTheBattlePlays) {
  zorvik::testing::ShippedContentRoot shipped;
  std::set<std::string> enemies;
  for (auto& name : Column("Enemy", "ImageName")) enemies.insert(name);
  ASSERT_FALSE(enemies.empty());
  for (auto& name : enemies) {
    // The name appears as folder and as file prefix: enemy_2 becomes
    // Spine/enemy/enemy_2/enemy_2_SkeletonData.
    auto data = SkeletonData::Load("Spine/enemy/" + name + "/" + name + "_SkeletonData");
    ASSERT_NE(data, nullptr) << name;
    EXPECT_EQ(data->Name, name + "_SkeletonData");
    const SkeletonAnimation* stand = data->FindAnimation("stand");
    const SkeletonAnimation* death = data->FindAnimation("sw");
    // Stops the test here, because the lines below dereference both pointers.
    ASSERT_TRUE(stand && death) << name;
    EXPECT_TRUE(stand->Loop);
    EXPECT_FALSE(death->Loop);
    EXPECT_GT(death->Duration, 0);
  }
  std::set<std::string> heroes;
  for (auto& name : Column("Hero", "ImageName")) heroes.insert(name);
  for (auto& name : heroes) {
    auto data = SkeletonData::Load("Spine/hero/" + name + "/" + name + "_SkeletonData");
    ASSERT_NE(data, nullptr) << name;
    EXPECT_NE(data->FindAnimation("stand"), nullptr) << name;
  }
}

TEST(SkeletonData, RejectsBadText) {
  LogCapture log;
  for (const char* bad : {"", "{}", R"({"name":"x","animations":[{"duration":1}]})",
                          R"({"name":"x","animations":[{"name":"a","duration":"long"}]})"})
    EXPECT_EQ(SkeletonData::Parse(bad), nullptr) << bad;
  // A negative duration is raised to 0 instead of making the text unreadable, as a non-numeric one
  // does.
  auto data = SkeletonData::Parse(R"({"name":"x","animations":[{"name":"a","duration":-2}]})");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->FindAnimation("a")->Duration, 0);
  EXPECT_EQ(SkeletonData::Load("Spine/enemy/none/none_SkeletonData"), nullptr);
  EXPECT_TRUE(log.Contains("skeleton data not loaded: Spine/enemy/none/none_SkeletonData"));
}

class SkeletonTest : public ::testing::Test {
 protected:
  // The asset is assigned before Initialize, and the listener is added once to the resulting
  // animation state. Each test then reads the names of finished animations from completed.
  void SetUp() override {
    auto* object = GameObject::Create("EnemySpine");
    spine = object->AddComponent<SkeletonGraphic>();
    spine->SkeletonDataAsset = SkeletonData::Parse(
        R"({"name":"walker_SkeletonData","animations":[{"name":"stand","duration":0.5,"loop":true},)"
        R"({"name":"sw","duration":0.4}]})");
    spine->Initialize();
    spine->GetAnimationState().Complete.AddListener(
        [this](const TrackEntry& entry) { completed.push_back(entry.AnimationName); });
  }
  Engine engine;
  SkeletonGraphic* spine = nullptr;
  std::vector<std::string> completed;
};

TEST_F(SkeletonTest, CompletionIsAnnouncedOnceForAnEndAndEveryRoundForALoop) {
  auto& state = spine->GetAnimationState();
  state.SetAnimation(0, "stand", true);
  engine.RunSeconds(1.6);
  // 1.6 seconds hold three full rounds of 0.5, ending at 0.5, 1.0 and 1.5. The 0.4 second "sw"
  // ends once, however long it is left, and stays the current entry.
  EXPECT_EQ(completed, (std::vector<std::string>{"stand", "stand", "stand"}));
  completed.clear();
  state.SetAnimation(0, "sw", false);
  engine.RunSeconds(2);
  EXPECT_EQ(completed, (std::vector<std::string>{"sw"}));
  EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
}

TEST_F(SkeletonTest, AListenerMayStartTheNextAnimation) {
  auto& state = spine->GetAnimationState();
  state.Complete.AddListener([&](const TrackEntry& entry) {
    if (entry.AnimationName == "sw") state.SetAnimation(0, "stand", true);
  });
  state.SetAnimation(0, "sw", false);
  // Stops just after "sw" ends at 0.4. The "stand" started by the listener would finish its first
  // round near 0.9, so completed must still hold "sw" alone.
  engine.RunSeconds(0.45);
  ASSERT_NE(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->AnimationName, "stand");
  EXPECT_EQ(completed, (std::vector<std::string>{"sw"}));
}

TEST_F(SkeletonTest, UnknownAnimationsAreLoggedAndReinitialisingKeepsListeners) {
  LogCapture log;
  EXPECT_EQ(spine->GetAnimationState().SetAnimation(0, "run", true), nullptr);
  EXPECT_TRUE(log.Contains("Animation not found: run"));

  ASSERT_TRUE(spine->LoadSkeleton("Spine/enemy/enemy_2/enemy_2_SkeletonData"));
  EXPECT_EQ(spine->SkeletonName(), "enemy_2_SkeletonData");
  // A failed load returns false and keeps the skeleton that was there before.
  EXPECT_FALSE(spine->LoadSkeleton("Spine/enemy/none/none_SkeletonData"));
  EXPECT_EQ(spine->SkeletonName(), "enemy_2_SkeletonData");
  spine->GetAnimationState().SetAnimation(0, "sw", false);
  engine.RunSeconds(1);
  // The listener was added in SetUp, before the skeleton was replaced, so hearing "sw" shows that
  // it survived.
  EXPECT_EQ(completed, (std::vector<std::string>{"sw"}));
}

TEST(SilentAudio, PlayersArePlayingForTheLengthOfTheirClip) {
  Engine engine;
  auto* object = GameObject::Create("player");
  auto* player = object->AddComponent<AudioSource>();
  player->Play();
  EXPECT_FALSE(player->IsPlaying());  // no clip, no sound
  player->Clip = std::make_shared<const AudioClip>(AudioClip{"merge", 0.5f});
  player->Play();
  engine.RunSeconds(0.4);
  EXPECT_TRUE(player->IsPlaying());
  // Playing time is now 0.6 seconds, past the 0.5 second clip. With Loop set the player goes on
  // for six clip lengths, until its object is deactivated.
  engine.RunSeconds(0.2);
  EXPECT_FALSE(player->IsPlaying());

  player->Loop = true;
  player->Play();
  engine.RunSeconds(3);
  EXPECT_TRUE(player->IsPlaying());
  object->SetActive(false);
  EXPECT_FALSE(player->IsPlaying());
}

TEST(AudioClips, ParseFillsInLengthsAndSkipsNamelessClips) {
  LogCapture log;
  auto clips = AudioClips::Parse(
      R"({"clips":[{"name":"click","length":0.2},{"name":"main"},{"length":3}]})");
  // The clip without a length gets DefaultLength, and the one without a name is left out.
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_FLOAT_EQ(clips[0]->Length, 0.2f);
  EXPECT_EQ(clips[1]->Length, AudioClips::DefaultLength);
  EXPECT_TRUE(AudioClips::Parse("not json").empty());
  EXPECT_TRUE(log.Contains("audio clip list"));
}

}  // namespace
