/*
 * Holds the startup steps that several commands share, from command-line folders to loaded records
 * and a local server. AddStartOptions fills StartOptions, ToSessionOptions turns them into what a
 * GameSession is built from, and LoadTables and LoadRecords then work on that session. Most steps
 * print their own reason on stderr and return false or none, which leaves the exit code to the
 * caller.
 */
#include "tools/game_start.h"

#include <iostream>

#include "engine/clock.h"
#include "engine/resources.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/content_folder.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/ui/scene_loader.h"

namespace zorvik::tools {

void AddStartOptions(CLI::App& command, StartOptions& options) {
  command.add_option("--data-dir", options.dataDir, "Folder of the saved records (settings.db)");
  command.add_option("--content", options.contentDir,
                     "Content folder (tables and texts), or its Config folder");
}

std::optional<SessionOptions> ToSessionOptions(const StartOptions& options,
                                               const std::string& command) {
  SessionOptions session;
  session.dataDir = options.dataDir.empty() ? GameSession::DefaultDataDir()
                                            : std::filesystem::path(options.dataDir);
  if (!options.contentDir.empty()) {
    auto content = PlayedContentFolder(options.contentDir, command);
    if (!content) return std::nullopt;
    session.contentDir = *content;
  }
  return session;
}

std::optional<std::filesystem::path> PlayedContentFolder(const std::string& given,
                                                         const std::string& command) {
  std::string error;
  // Three outcomes: no folder found, where `error` holds the reason; a folder whose tables lie
  // elsewhere than Root/Config, refused with a message built here; and Root itself, even when its
  // Config folder was the one named.
  auto folder = FindContentFolder(given, error);
  if (folder && folder->Tables != folder->Root / "Config")
    error = given + " is a table folder, not Config: the game plays " +
            (folder->Root / "Config").string() + "; name it or its content folder";
  else if (folder)
    return folder->Root;
  std::cerr << "zorvik " << command << ": " << error << "\n";
  return std::nullopt;
}

bool StartClockAt(const std::string& clock, const std::string& command) {
  auto start = engine::DateTime::ParseExact(clock, "yyyy-MM-dd HH:mm:ss");
  if (!start) {
    std::cerr << "zorvik " << command << ": --clock must be \"yyyy-MM-dd HH:mm:ss\"\n";
    return false;
  }
  // Reached only with a parsed time, so a bad text leaves the clock as it was.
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
  // Callers may dereference PlayerData() after a true result; RunHeadless relies on it. No message
  // is printed here when it is null.
  return DataManager::Instance()->PlayerData() != nullptr;
}

std::unique_ptr<launcher::LocalServer> StartLocalServer(const std::filesystem::path& storeDir,
                                                        std::optional<int> adIntervalMs) {
  launcher::LocalServer::Options options;
  options.AdIntervalMs = adIntervalMs;
  options.Binary = launcher::LocalServer::BinaryBesideThisProgram();
  options.DataDir = storeDir;
  // Resolved through the engine's resources, not passed in by the caller, so the server offers the
  // same Config folder this program resolves.
  options.Content = engine::Resources::Resolve("Config");
  return launcher::LocalServer::Start(options);
}

}  // namespace zorvik::tools
