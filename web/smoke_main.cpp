// The game headless in the browser's runtime: boots the real game from the embedded content,
// plays some frames, saves, and prints what was stored, decrypted, as one JSON line. Run by
// web/smoke.mjs under node, and by the browser page's self-check.
#include <iostream>

#include "engine/crypto.h"
#include "engine/host/scripted_host.h"
#include "engine/json.h"
#include "engine/settings_store.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/table_manager.h"
#include "game/scenes/game_session.h"
#include "game/scenes/scenes.h"
#include "game/services/ui/scene_loader.h"

using namespace zorvik;

int main() {
  SessionOptions options;
  options.dataDir = "/zorvik";
  options.contentDir = "/content";
  GameSession session(options);
  engine::ScriptedHost host;
  host.Receiver = ManagersObjectName;
  engine::Host::Install(&host);
  engine::Json result = {{"ok", false}};
  if (session.Ready()) {
    session.Engine().Scenes().Load(SceneLoader::START);
    TableManager::Init();
    DataManager::Instance()->Init();
    const zorvik::PlayerData* player = DataManager::Instance()->PlayerData();
    for (int frame = 0; frame < 120; ++frame) session.Engine().Step(1.0f / 30.0f);
    bool saved = DataManager::Instance()->SavePlayerData();
    std::string stored = engine::Prefs::GetString(DataManager::PlayerKey);
    engine::crypto::AesEcb cipher(ZORVIK_SAVE_KEY);
    auto bytes = engine::crypto::Base64Decode(stored);
    auto plain = bytes ? cipher.Decrypt(*bytes) : std::nullopt;
    auto record = plain ? engine::ParseJson(*plain) : std::nullopt;
    result = {{"ok", player != nullptr && saved && record.has_value()},
              {"cipher", cipher.Valid()},
              {"saved", saved},
              {"stored", stored},
              {"playerId", player ? player->Id : ""},
              {"recordId", record && record->contains("Id") ? (*record)["Id"] : engine::Json()}};
  }
  engine::Host::Install(nullptr);
  std::cout << engine::DumpJson(result) << std::endl;
  return result["ok"] == true ? 0 : 1;
}
