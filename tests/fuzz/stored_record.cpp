// A stored record (the player's or the device-wide one), loaded as the game loads it at start
// and played on for a moment: the fuzzer writes the record's JSON, which is sealed with the save
// key as a save seals it; the bytes are stored unsealed as well, for the cipher's own checks.
#include "fuzz/fuzz_support.h"
#include "game/features/progression/robot_task.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/localization_manager.h"

using namespace zorvik;

namespace {

struct Game {
  fuzzing::HeadlessGame Headless;
  DataManager* Data = nullptr;

  Game() {
    auto* managers = Headless.Managers;
    managers->AddComponent<SDKManager>();
    managers->AddComponent<LocalizationManager>();
    managers->AddComponent<RobotTask>();
    TableManager::Init();
    Data = managers->AddComponent<DataManager>();
  }

  // Each input starts on stored settings of its own, so kept-aside copies do not pile up.
  void Load(const std::string& player, const std::string& publicRecord) {
    auto store = engine::SettingsStore::InMemory();
    engine::Prefs::Install(store.get());
    store->SetString(DataManager::PlayerKey, player);
    store->SetString(DataManager::PublicKey, publicRecord);
    Data->Init();
    Headless.Engine.RunFrames(3);
    Data->SavePlayerData();
    Data->SavePublicData();
    engine::Prefs::Install(Headless.Store.get());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  std::string text = fuzzing::Text(data, size);
  std::string sealed = fuzzing::Seal(text, ZORVIK_SAVE_KEY);
  game.Load(sealed, sealed);
  game.Load(text, text);
  return 0;
}
