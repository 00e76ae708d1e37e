/*
 * Shared start-up steps of the tools: options to session, virtual clock, then tables and records.
 * LoadRecords builds on LoadTables, which needs a session that is ready.
 */
#include "tools/game_start.h"

#include <iostream>

#include "engine/clock.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/ui/scene_loader.h"

namespace zorvik::tools {

// The fields are bound by reference and filled when the command line is parsed, so `options` must
// live until then.
void AddStartOptions(CLI::App& command, StartOptions& options) {
  command.add_option("--data-dir", options.dataDir, "Folder of the saved records (settings.db)");
  command.add_option("--content", options.contentDir, "Content folder (tables and texts)");
}

SessionOptions ToSessionOptions(const StartOptions& options) {
  SessionOptions session;
  session.dataDir = options.dataDir.empty() ? GameSession::DefaultDataDir()
                                            : std::filesystem::path(options.dataDir);
  // Left alone when empty, so SessionOptions' own default stands.
  if (!options.contentDir.empty()) session.contentDir = options.contentDir;
  return session;
}

bool StartClockAt(const std::string& clock, const std::string& command) {
  auto start = engine::DateTime::ParseExact(clock, "yyyy-MM-dd HH:mm:ss");
  if (!start) {
    std::cerr << "zorvik " << command << ": --clock must be \"yyyy-MM-dd HH:mm:ss\"\n";
    return false;
  }
  engine::Clock::SetVirtual(*start);
  return true;
}

bool LoadTables(GameSession& session) {
  if (!session.Ready()) {
    std::cerr << "zorvik: the saved records cannot be opened (see the log above)\n";
    return false;
  }
  session.Engine().Scenes().Load(SceneLoader::START);
  TableManager::Init();
  return true;
}

bool LoadRecords(GameSession& session) {
  if (!LoadTables(session)) return false;
  DataManager::Instance()->Init();
  // The result of loading is read from whether a player record is there after Init.
  return DataManager::Instance()->PlayerData() != nullptr;
}

}  // namespace zorvik::tools
