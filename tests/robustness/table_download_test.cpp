/*
 * Drives the whole start sequence against a loopback web server that hands out a deliberately
 * broken table bundle. SetUp registers the version and bundle routes; the test stores a sealed
 * player record, builds a bundle from its seed and launches the game. The bundle passes from the
 * test thread to the server's handler threads through one string guarded by a mutex. The record
 * and the bundle must be in place before Launch.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/rules/records/aes.h"
#include "game/rules/tables/table_json.h"
#include "network/fake_game_server.h"
#include "network/start_scene_fixture.h"
#include "robustness/mutator.h"

namespace zorvik::testing {
namespace {

// The start page downloading a damaged table bundle: whatever it holds, the game enters the
// main scene with the record it had saved.
class DamagedTableDownloadTest : public StartSceneTest,
                                 public ::testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    StartSceneTest::SetUp();
    Web.Http.Get("/version.json", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(engine::ToJson(StartPage::VersionJson{9, 1, Web.Url("/tables/9"), 0}),
                           "text/plain");
    });
    Web.Http.Get("/tables/9", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(_mutex);
      response.set_content(_bundle, "text/plain");
    });
    Web.Start();
    Host.SetAnswer("getVersionURL", Web.Url("/version.json"));
  }

  std::string DamagedBundle(Mutator& mutator) {
    const std::string names[] = {"Hero",          "Level",          "Enemy",
                                 "Config",        "zhhans",         "Player_Zorvik",
                                 "Public_Zorvik", "Version_Zorvik", "InAudit_Zorvik",
                                 "NetWork.Url",   "sound",          "Player_Zorvik.corrupt"};
    TableJson bundle;
    // The bound is drawn anew before each pass; the first pass always runs, so a bundle has at
    // least one item.
    for (size_t item = 0; item < 1 + mutator.Below(5); ++item) {
      std::string name = names[mutator.Below(std::size(names))];
      auto shipped = engine::Resources::LoadText("Config/" + name);
      // A name without shipped text starts from an empty array, so it still gives the mutator
      // something to damage.
      std::string value = shipped ? *shipped : "[]";
      // Byte damage can break the JSON syntax, while shape damage is dumped from a parsed document
      // and so stays well-formed.
      value = mutator.Below(2) ? mutator.DamageBytes(value)
                               : engine::DumpJson(mutator.DamageShape(
                                     engine::ParseJson(value).value_or(engine::Json::array())));
      bundle.TableList.push_back({name, value});
    }
    std::string text = AES::Encrypt(engine::ToJson(bundle));
    // One bundle in four is also damaged after encryption; the others decrypt normally, so their
    // damage reaches the table code.
    return mutator.Below(4) == 0 ? mutator.DamageBytes(text) : text;
  }

  void Serve(std::string bundle) {
    std::lock_guard lock(_mutex);
    _bundle = std::move(bundle);
  }

 private:
  std::mutex _mutex;
  std::string _bundle;

 protected:
  // Declared after what their handler threads read, so they stop before those are destroyed.
  LoopbackServer Web;
  FakeGameServer Fake;
};

TEST_P(DamagedTableDownloadTest, TheGameEntersWithTheSavedRecord) {
  Mutator mutator(GetParam());
  PlayerData saved = PlayerData::CreatePlayerData();
  saved.Level = 6;
  saved.Money = 1234;
  Store->SetString(DataManager::PlayerKey, Sealed(engine::ToJson(saved), ZORVIK_SAVE_KEY));
  Serve(DamagedBundle(mutator));

  Launch(Fake.Url());
  PressStart();
  ASSERT_TRUE(RunUntil([&] { return InMainScene(); }));
  // The start page is gone with its scene: play on without the fixture's look at it.
  RunFramesUntil(
      Game, [] { return false; }, 3);
  PlayerData* player = DataManager::Instance()->PlayerData();
  ASSERT_NE(player, nullptr);
  // The level must match exactly, while the money may only have grown from 1234.
  EXPECT_EQ(player->Level, 6);
  EXPECT_GE(player->Money, 1234);
  EXPECT_EQ(Store->GetString(NetWork::UrlSetting), Fake.Url());
}

// The end of the range is excluded: 20 seeds, 201 to 220.
INSTANTIATE_TEST_SUITE_P(Seeds, DamagedTableDownloadTest, ::testing::Range(201u, 221u));

}  // namespace
}  // namespace zorvik::testing
