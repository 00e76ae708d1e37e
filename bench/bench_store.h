#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "game/rules/tables/table_manager.h"

namespace zorvik::bench {

// The game's settings on a SQLite file store in a temporary folder, removed afterwards, with a
// quiet log, a fixed clock, a seeded random source and every table of the content folder.
class BenchStore {
 public:
  explicit BenchStore(engine::DateTime now) {
    std::random_device seed;
    _folder = std::filesystem::temp_directory_path() / ("zorvik-bench-" + std::to_string(seed()));
    _store = engine::SettingsStore::Open(_folder / "settings.db");
    engine::Prefs::Install(_store.get());
    engine::Log::SetQuiet(true);
    engine::Clock::SetVirtual(now);
    engine::Random::Seed(1);
    engine::Resources::SetContentRoot(ZORVIK_SOURCE_DIR "/content");
    TableManager::Init();
  }
  ~BenchStore() {
    engine::Prefs::Install(nullptr);
    _store.reset();
    TableManager::allDics().clear();
    engine::Clock::UseReal();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }
  const std::filesystem::path& Folder() const { return _folder; }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

 private:
  std::filesystem::path _folder;
  std::unique_ptr<engine::SettingsStore> _store;
};

}  // namespace zorvik::bench
