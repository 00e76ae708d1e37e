// A game server's answer: the envelope, read the way every request reads it, and its result
// taken by the connect step and read as each request's result record. The fuzzer writes the
// envelope's plain JSON (the text behind the session's cipher); the bytes also go through the
// cipher as they are.
#include "fuzz/fuzz_support.h"
#include "game/rules/records/cryption.h"
#include "game/rules/records/data_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/network/net_work.h"
#include "game/rules/protocol/protocol.h"
#include "game/services/network/request.h"
#include "game/services/ui/localization_manager.h"

using namespace zorvik;

namespace {

struct Game {
  fuzzing::HeadlessGame Headless;
  NetWork* Net = nullptr;
  Cryption Fixed{NetWork::KEY};

  Game() {
    auto* managers = Headless.Managers;
    managers->AddComponent<SDKManager>();
    managers->AddComponent<LocalizationManager>()->Init();
    managers->AddComponent<DataManager>()->Init();
    Net = managers->AddComponent<NetWork>();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  std::string text = fuzzing::Text(data, size);
  Request::ReadAnswer(&game.Fixed, text);
  auto answer = Request::ReadAnswer(nullptr, text);
  if (answer && answer->Success) {
    game.Net->OnConnect(answer->Result);
    engine::FromJson<BindWeChatResp>(answer->Result);
    engine::FromJson<WithdrawResp>(answer->Result);
    engine::FromJson<SyncAdCountResp>(answer->Result);
  }
  return 0;
}
