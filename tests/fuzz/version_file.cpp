// The version file the start page downloads from the address the host gives.
#include "fuzz/fuzz_support.h"
#include "game/bridge/sdk_manager.h"
#include "game/data/data_manager.h"
#include "game/shell/localization_manager.h"
#include "game/startup/start_page.h"

using namespace zorvik;

namespace {

struct Game {
  fuzzing::HeadlessGame Headless;
  StartPage* Page = nullptr;

  Game() {
    auto* managers = Headless.Managers;
    managers->AddComponent<SDKManager>();
    managers->AddComponent<LocalizationManager>();
    managers->AddComponent<DataManager>()->Init();
    Page = engine::GameObject::Create("StartPage")->AddComponent<StartPage>();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  game.Page->OnVersionText(fuzzing::Text(data, size));
  return 0;
}
