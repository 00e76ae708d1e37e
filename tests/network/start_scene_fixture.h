#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include "engine/device/url_opener.h"
#include "engine/input/pointer_input.h"
#include "engine/resources.h"
#include "game/features/startup/start_page.h"
#include "game/rules/records/aes.h"
#include "game/rules/tables/table_json.h"
#include "game/services/ui/scene_loader.h"
#include "loopback_server.h"
#include "network_fixture.h"

namespace zorvik::testing {

inline std::string ReadContent(const std::string& relative) {
  std::ifstream in(engine::Resources::Resolve(relative), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The content's Config table with another rewarded-video cool-down.
inline std::string ConfigWithAdCoolDown(int seconds) {
  std::string text = ReadContent("Config/Config.json");
  std::string from = R"("key": "ADCD", "value": "3")";
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos)
    text.replace(at, from.size(), R"("key": "ADCD", "value": ")" + std::to_string(seconds) + "\"");
  return text;
}

// The game as it starts: the "start" scene of the real scene list on a headless engine with an
// in-memory store, the scripted host and a browser that only records what it was asked to open.
class StartSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Install(Store.get());
    engine::Host::Install(&Host);
    Host.Receiver = ManagersObjectName;
    Host.SetAnswer("getGameId", std::string("zorvik"));
    Host.SetAnswer("getVersion", int64_t{1});
    Host.SetAnswer("checkUpdate", true);
    engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 3, 10, 10, 0, 0));
    engine::Random::Seed(5);
    engine::UrlOpener::SetLauncher([this](const std::string& url) {
      Opened.push_back(url);
      return true;
    });
  }

  void TearDown() override {
    TableManager::allDics().clear();
    engine::UrlOpener::SetLauncher(nullptr);
    engine::Clock::UseReal();
    engine::Host::Install(nullptr);
    engine::Prefs::Install(nullptr);
  }

  // Loads the start scene with the game server at `serverUrl` and runs its first frame.
  void Launch(const std::string& serverUrl) {
    engine::Prefs::SetString(NetWork::UrlSetting, serverUrl);
    engine::Prefs::SetInt(NetWork::TimeoutSetting, 5);
    RegisterScenes(Game.Scenes());
    Game.Scenes().Load(SceneLoader::START);
    Page = Game.FindObject("StartPage")->GetComponent<StartPage>();
    Game.Step(1.0 / 60);
  }

  bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
    return RunFramesUntil(
        Game,
        [&] {
          if (Page && !Page->IsDestroyed()) Progress.push_back(Page->ShownProgress());
          return done();
        },
        seconds);
  }

  void PressStart() {
    ASSERT_TRUE(Page->StartBtn->Owner()->ActiveInHierarchy());
    ASSERT_TRUE(engine::PointerInput::TapObject(*Page->StartBtn->Owner()));
  }

  bool InMainScene() { return Game.Scenes().Active().Name() == SceneLoader::MAIN; }

  // True when the page is waiting with its message panel showing `key`'s text.
  bool ShowsTips(const std::string& key) {
    return Page && !Page->IsDestroyed() && Page->TipsObj->ActiveSelf() &&
           Page->Tips->GetText() == LocalizationManager::GetStringOf(key);
  }

  bool ProgressNeverWentBack() const {
    for (size_t i = 1; i < Progress.size(); ++i)
      if (Progress[i] < Progress[i - 1]) return false;
    return true;
  }

  engine::Engine Game;
  std::unique_ptr<engine::SettingsStore> Store = engine::SettingsStore::InMemory();
  engine::ScriptedHost Host;
  // A checked reference: the page goes with the start scene, and the tests look at it after.
  engine::Ref<StartPage> Page;
  std::vector<std::string> Opened;
  std::vector<float> Progress;
};

}  // namespace zorvik::testing
