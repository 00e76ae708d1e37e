// A callback of the host application: the first line names the method, the rest is the text
// the host sends. Every callback is awaited when it arrives (a rewarded video, a full-screen
// ad, a WeChat login for the binding); the host's texts that the game reads from its answers
// (the review date, the server address text) take the same bytes.
#include "engine/host/host_messages.h"
#include "fuzz/fuzz_support.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/protocol/ad_types.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/host/we_chat_util.h"
#include "game/services/ui/localization_manager.h"

using namespace zorvik;

namespace {

struct Game {
  fuzzing::HeadlessGame Headless;
  SDKManager* Sdk = nullptr;
  DataManager* Data = nullptr;
  WeChatUtil* WeChat = nullptr;

  Game() {
    auto* managers = Headless.Managers;
    Sdk = managers->AddComponent<SDKManager>();
    managers->AddComponent<LocalizationManager>()->Init();
    TableManager::Init();
    Data = managers->AddComponent<DataManager>();
    Data->Init();
    WeChat = managers->AddComponent<WeChatUtil>();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  // The scripted host keeps every call it was made; over millions of inputs that log alone
  // would fill the memory.
  game.Headless.Host.ClearCalls();
  auto [method, argument] = fuzzing::FirstLine(fuzzing::Text(data, size));

  PlayerData& player = *game.Data->PlayerData();
  player.OpenId.clear();
  player.UserId.clear();
  player.BindWeChat = false;
  game.Data->SetADCDTimes(0);
  game.WeChat->BindWeChat();
  game.Sdk->PlayVideoAd(size % 2 ? AdType::DoubleMoney : AdType::ADWithDrawVideoTL, nullptr);
  game.Sdk->PlayFullScreenAd([](bool) {});
  engine::HostMessages::Deliver(fuzzing::HeadlessGame::ManagersName, method, argument);

  game.Headless.Host.SetAnswer("getAuditTime", argument);
  game.Headless.Host.SetAnswer("getAs", argument);
  game.Sdk->CheckAuditTime();
  game.Sdk->GetAs();
  return 0;
}
