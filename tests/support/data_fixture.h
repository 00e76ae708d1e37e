#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/core/engine.h"
#include "engine/host_bridge.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "game/rules/records/cryption.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "support/fixture_content.h"
#include "support/temp_dir.h"

namespace zorvik::testing {

// A host that answers the version question and remembers every call.
class RecordingHost : public engine::HostBridge {
 public:
  engine::HostValue Call(std::string_view method,
                         const std::vector<engine::HostValue>& args) override {
    Calls.emplace_back(std::string(method), args);
    if (method == "getVersion") return int64_t{Version};
    return {};
  }
  int Version = 37;
  std::vector<std::pair<std::string, std::vector<engine::HostValue>>> Calls;
};

// A headless engine with an in-memory store, a fixed clock, a seeded random source, a small
// table set and the recording host. Launch() starts the game's data as a fresh run would.
class DataTest : public ::testing::Test {
 protected:
  static constexpr const char* ConfigRows =
      R"([{"key":"CreateEnergyTime","value":"60"},{"key":"MaxEnergy","value":"50"},)"
      R"({"key":"NewPlayerEnergy","value":"33"},{"key":"EnergyDailyCount","value":"44"}])";

  void SetUp() override {
    engine::Prefs::Install(store.get());
    engine::Host::Install(&host);
    engine::Clock::SetVirtual(Start);
    engine::Random::Seed(7);
    LoadTables();
    sdk = engine::GameObject::Create("sdk")->AddComponent<SDKManager>();
  }

  // A small table set of its own; fixtures that want the game's tables load those instead.
  virtual void LoadTables() {
    content.Write("Config/Config.json", ConfigRows);
    content.Write("Config/SevenGoal.json",
                  R"([{"day":1,"type":2,"maxProgress":2},{"day":1,"type":1,"maxProgress":3},)"
                  R"({"day":3,"type":2,"maxProgress":5}])");
    content.Write("Config/SevenGoalWithDrawItem.json", R"([{"id":4,"maxProgress":100}])");
    content.Write("Config/WithDrawNewPlayer.json", R"([{"id":1},{"id":2},{"id":3}])");
    content.Write("Config/Task.json",
                  R"([{"taskId":"daily_1","tabType":1,"taskType":4,"needCount":5},)"
                  R"({"taskId":"achieve_1","tabType":2,"taskType":6,"needCount":9}])");
    engine::Resources::SetContentRoot(content.Path());
    TableManager::Init();
  }

  void TearDown() override {
    TableManager::allDics().clear();
    engine::Resources::SetContentRoot(FixtureContent);
    engine::Clock::UseReal();
    engine::Host::Install(nullptr);
    engine::Prefs::Install(nullptr);
  }

  // Ends the previous run's manager, if any, and starts a new one as the start page does.
  DataManager* Launch() {
    if (_managerObject) engine::Destroy(_managerObject);
    _managerObject = engine::GameObject::Create("data");
    auto* manager = _managerObject->AddComponent<DataManager>();
    manager->Init();
    return manager;
  }

  // Stores a player record exactly as a save would, but with its own EndTime.
  void StoreRecord(const PlayerData& player) {
    store->SetString(DataManager::PlayerKey,
                     Cryption(ZORVIK_SAVE_KEY).ConductEncryption(engine::ToJson(player)));
  }

  static inline const engine::DateTime Start = engine::DateTime::FromParts(2024, 3, 10, 10, 0, 0);

  engine::Engine engine;
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
  RecordingHost host;
  TempDir content;
  SDKManager* sdk = nullptr;

 private:
  engine::GameObject* _managerObject = nullptr;
};

}  // namespace zorvik::testing
