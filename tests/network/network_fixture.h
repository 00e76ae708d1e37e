#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/clock.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/settings_store.h"
#include "game/rules/records/cryption.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/table_manager.h"
#include "game/scenes/scenes.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/network/net_work.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik::testing {

// Runs frames of 1/60 s, giving loopback peers a moment of real time between them, until `done`
// holds or `seconds` of game time have passed. False when it never held.
inline bool RunFramesUntil(engine::Engine& game, const std::function<bool()>& done,
                           double seconds = 20) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
    if (done()) return true;
    game.Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return done();
}

// A headless engine with an in-memory store, a fixed clock, a seeded random source and the
// scripted host, and the managers the network needs on the managers object.
class NetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Install(Store.get());
    engine::Host::Install(&Host);
    Host.Receiver = ManagersObjectName;
    Host.SetAnswer("getGameId", std::string("zorvik"));
    engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 3, 10, 10, 0, 0));
    engine::Random::Seed(11);
    Managers = engine::GameObject::Create(ManagersObjectName);
    Sdk = Managers->AddComponent<SDKManager>();
    Managers->AddComponent<LocalizationManager>();
    TableManager::Init();
    Data = Managers->AddComponent<DataManager>();
    Net = Managers->AddComponent<NetWork>();
    Net->Timeout = 5;
  }

  void TearDown() override {
    TableManager::allDics().clear();
    engine::Clock::UseReal();
    engine::Host::Install(nullptr);
    engine::Prefs::Install(nullptr);
  }

  bool RunUntil(const std::function<bool()>& done, double seconds = 20) {
    return RunFramesUntil(Game, done, seconds);
  }
  void RunFrames(int frames) {
    RunFramesUntil(
        Game, [] { return false; }, frames / 60.0);
  }

  std::string NetErrorText() const { return LocalizationManager::GetStringOf("net_error"); }

  engine::Engine Game;
  std::unique_ptr<engine::SettingsStore> Store = engine::SettingsStore::InMemory();
  engine::ScriptedHost Host;
  engine::GameObject* Managers = nullptr;
  SDKManager* Sdk = nullptr;
  DataManager* Data = nullptr;
  NetWork* Net = nullptr;
};

// Cipher text as the game server writes it.
inline std::string Sealed(const std::string& text, const std::string& key) {
  return Cryption(key).ConductEncryption(text);
}

inline std::string Envelope(const std::string& status, const std::string& msg,
                            const std::string& key) {
  return Sealed(engine::ToJson(Request::Response{status, msg}), key);
}

}  // namespace zorvik::testing
