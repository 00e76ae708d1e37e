/*
 * Brings up one game run: the engine, then the content root and the installed settings store, and
 * last the scenes registered with the engine.
 */
#include "game/scenes/game_session.h"

#include <cstdlib>

#include "engine/resources.h"
#include "game/scenes/scenes.h"

namespace zorvik {

GameSession::GameSession(const SessionOptions& options)
    : _engine(std::make_unique<engine::Engine>()) {
  if (options.contentDir) engine::Resources::SetContentRoot(*options.contentDir);
  _store = options.dataDir.empty() ? engine::SettingsStore::InMemory()
                                   : engine::SettingsStore::Open(options.dataDir / "settings.db");
  engine::Prefs::Install(_store.get());
  RegisterScenes(_engine->Scenes());
}

GameSession::~GameSession() {
  // The engine must go while the store is still installed; left to member order, the store,
  // declared after it, would be destroyed first.
  _engine.reset();
  engine::Prefs::Install(nullptr);
}

std::filesystem::path GameSession::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "zorvik";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/zorvik";
  return std::filesystem::current_path() / "zorvik-data";
}

}  // namespace zorvik
