#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/settings_store.h"

namespace zorvik {

struct SessionOptions {
  std::filesystem::path dataDir;  // where settings.db lives; empty = in memory
  std::optional<std::filesystem::path> contentDir;
};

// One run of the game without its front-end: the engine, the stored settings and the scenes.
// The window, `zorvik drive`, the tools and the tests all start the game through it.
class GameSession {
 public:
  explicit GameSession(const SessionOptions& options);
  ~GameSession();

  // False when the stored settings could not be opened (the reason is in the log).
  bool Ready() const { return _store != nullptr; }
  engine::Engine& Engine() { return *_engine; }

  static std::filesystem::path DefaultDataDir();

 private:
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<engine::SettingsStore> _store;
};

}  // namespace zorvik
