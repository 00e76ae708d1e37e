#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/clock.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/host_bridge.h"
#include "engine/input/pointer_input.h"
#include "engine/json.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "engine/ui/rect_utility.h"
#include "game/features/grid/package_item.h"
#include "game/features/grid/package_item_container.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/config_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/scenes/scenes.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/network/net_work.h"
#include "game/services/ui/ui_manager.h"
#include "support/fixture_content.h"

namespace zorvik::testing {

// The game headless from its start scene's managers into the main scene, with an in-memory
// store, a fixed clock, a seeded random source, the tests' own tables and texts and the scripted
// host, whose callbacks the tests deliver by name. Everything is driven through taps and drags on
// the screen, as a player would.
class MainSceneTest : public ::testing::Test {
 protected:
  static constexpr double Frame = 1.0 / 60;
  // Any request the game sends is refused at once on loopback.
  static constexpr const char* RefusingServer = "http://127.0.0.1:9/";

  void SetUp() override {
    engine::Prefs::Install(store.get());
    engine::Host::Install(&host);
    host.Receiver = ManagersObjectName;
    engine::Clock::SetVirtual(engine::DateTime::FromParts(2024, 5, 6, 9, 0, 0));
    engine::Random::Seed(11);
    engine::Resources::SetContentRoot(FixtureContent);
    RegisterScenes(engine.Scenes());
    engine.Scenes().Load("start");
    TableManager::Init();
    if (NetWork* network = NetWork::Instance()) network->Url = RefusingServer;
    DataManager::Instance()->Init();
  }

  void TearDown() override {
    engine::PointerInput::Cancel();
    PackageItemContainer::Instance().Init({});
    TableManager::allDics().clear();
    engine::Clock::UseReal();
    engine::Host::Install(nullptr);
    engine::Prefs::Install(nullptr);
  }

  PlayerData& Player() { return *DataManager::Instance()->PlayerData(); }

  // Saves the record as `edit` leaves it, loads the main scene and runs its first frame.
  void StartMain(const std::function<void(PlayerData&)>& edit = nullptr) {
    if (edit) edit(Player());
    DataManager::Instance()->SavePlayerData();
    engine.Scenes().Load("main");
    engine.Step(Frame);
  }

  // A returning player past the guide, with `energy`, and a grid restored from `cells`
  // ({cell, level} heroes). The player has signed in today, so the sign-in view does not open
  // over the main page by itself, and has used this period's roulette spins, so the roulette does
  // not open either.
  void StartReturningPlayer(int level, int energy,
                            std::initializer_list<std::pair<int, int>> cells = {}) {
    StartMain([&](PlayerData& player) {
      player.IsNewPlayer = false;
      player.InGuide = false;
      player.GuideStep = -1;
      player.SignData.SignTimeList = {engine::Clock::Now().ToString("yyyy-MM-dd")};
      player.Level = level;
      player.Energy = energy;
      for (auto [cell, heroLevel] : cells)
        player.ItemDatas.push_back({cell, {cell, ItemType::Item, heroLevel, 0}});
      SpendRouletteSpins(player);
    });
  }
  static void SpendRouletteSpins(PlayerData& player) {
    player.RouletteData.TodayCount = Config::Get<int32_t>("RouletteCount", 5);
  }

  // The record as stored, read back through the save cipher.
  std::optional<PlayerData> StoredRecord() {
    auto text = DataManager::Instance()->decrypt(store->GetString(DataManager::PlayerKey));
    return text ? engine::FromJson<PlayerData>(*text) : std::nullopt;
  }

  // A setting of the key/value table, for this test only.
  static void SetConfig(const std::string& key, const std::string& value) {
    auto& tables = TableManager::allDics();
    auto& rows = static_cast<ConfigTbl&>(*tables[ConfigTbl::ClassName]).list;
    for (auto& row : rows)
      if (row.key == key) {
        row.value = value;
        return;
      }
    rows.push_back({key, value, ""});
  }

  // An active object by path.
  engine::GameObject* Find(const std::string& path) { return engine.FindObject(path); }
  // An object by path, hidden ones included.
  engine::GameObject* FindAny(const std::string& path) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (engine::GameObject* object : engine.AllObjects(true)) {
      if (object->Name() != first) continue;
      if (slash == std::string::npos) return object;
      if (engine::GameObject* found = object->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }
  bool Shown(const std::string& path) {
    engine::GameObject* object = FindAny(path);
    return object && object->ActiveInHierarchy();
  }

  // Taps the middle of an active object and runs one frame; whether the tap landed on it.
  bool Tap(const std::string& path) {
    engine::GameObject* target = Find(path);
    EXPECT_NE(target, nullptr) << path;
    if (!target) return false;
    bool landed = engine::PointerInput::TapObject(*target);
    engine.Step(Frame);
    return landed;
  }

  static engine::Vec2 CenterOf(engine::GameObject* object) {
    return engine::RectUtility::ScreenCenterOf(*object);
  }

  // Presses the middle of an object and moves a little, so the drag begins there.
  void BeginDrag(const std::string& from) {
    engine::GameObject* start = Find(from);
    ASSERT_NE(start, nullptr) << from;
    engine::PointerInput::Press(CenterOf(start));
    engine::PointerInput::Move(CenterOf(start) +
                               engine::Vec2{0, 2 * engine::PointerInput::DragThreshold});
  }

  // Drags from the middle of one object to a screen point, then runs one frame.
  void DragTo(const std::string& from, engine::Vec2 to) {
    BeginDrag(from);
    engine::Vec2 at = engine::PointerInput::Position();
    for (int step = 1; step <= 8; ++step)
      engine::PointerInput::Move(at + (to - at) * (static_cast<float>(step) / 8));
    engine::PointerInput::Release(to);
    engine.Step(Frame);
  }
  // The target may be one that shows only once the drag has begun (the sell zone).
  void Drag(const std::string& from, const std::string& to) {
    engine::GameObject* end = FindAny(to);
    ASSERT_NE(end, nullptr) << to;
    DragTo(from, CenterOf(end));
  }

  // Cell `index` of the grid, by the path the scene gives it.
  PackageItem* Cell(int index) {
    engine::GameObject* cell = Find(CellPath(index));
    return cell ? cell->GetComponent<PackageItem>() : nullptr;
  }
  static std::string CellPath(int index) { return "GridCanvas/Grid/" + std::to_string(index); }

  std::string CurrentView() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->CurrentUI() ? ui->CurrentUI()->Owner()->Name() : "";
  }
  // A widget of the view on screen, e.g. ViewPath("ui_getmoney", "GetBtn").
  static std::string ViewPath(const std::string& view, const std::string& widget) {
    return "Canvas/UIManager/" + view + "/Panel/" + widget;
  }

  // The host reports a watched rewarded video; it arrives between frames.
  void WatchVideo() {
    host.Deliver("PlayVideoCallBack", "{}");
    engine.Step(Frame);
  }
  void RefuseVideo() {
    host.Deliver("PlayVideoCallBack", "");
    engine.Step(Frame);
  }
  void EndFullScreenAd() {
    host.Deliver("PlayFullScreenCallBack", "false");
    engine.Step(Frame);
  }

  void Run(double seconds) { engine.RunSeconds(seconds); }

  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
  engine::ScriptedHost host;
  engine::Engine engine;
};

}  // namespace zorvik::testing
