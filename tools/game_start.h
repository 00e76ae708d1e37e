#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/scenes/game_session.h"
#include "launcher/local_server.h"

namespace zorvik::tools {

struct StartOptions {
  std::string dataDir;
  std::string contentDir;
};

void AddStartOptions(CLI::App& command, StartOptions& options);
// None (with the reason on stderr) when --content names no content.
std::optional<SessionOptions> ToSessionOptions(const StartOptions& options,
                                               const std::string& command);

// The content folder the game plays, from a --content that names it or its Config folder; none,
// with what was looked for and where on stderr naming `command`.
std::optional<std::filesystem::path> PlayedContentFolder(const std::string& given,
                                                         const std::string& command);

// Starts a virtual clock at `clock` ("yyyy-MM-dd HH:mm:ss"); false (with the reason on stderr,
// naming `command`) when the text is no such time.
bool StartClockAt(const std::string& clock, const std::string& command);

// Loads the start scene and the tables. False (with the reason on stderr) when the stored
// settings cannot be opened.
bool LoadTables(GameSession& session);

// LoadTables, then both records, as the game does before it connects.
bool LoadRecords(GameSession& session);

// A zorvik-server of the session's own with its store in `storeDir`, publishing the content's
// tables; none (with the reason logged) when it does not start. `adIntervalMs` replaces the
// server's shortest time between two video reports.
std::unique_ptr<launcher::LocalServer> StartLocalServer(const std::filesystem::path& storeDir,
                                                        std::optional<int> adIntervalMs = {});

}  // namespace zorvik::tools
