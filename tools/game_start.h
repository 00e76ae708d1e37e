#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "game/scenes/game_session.h"

namespace zorvik::tools {

struct StartOptions {
  std::string dataDir;
  std::string contentDir;
};

void AddStartOptions(CLI::App& command, StartOptions& options);
SessionOptions ToSessionOptions(const StartOptions& options);

// Loads the start scene, the tables and both records, as the game does before it connects.
// False (with the reason on stderr) when the stored settings cannot be opened.
bool LoadRecords(GameSession& session);

}  // namespace zorvik::tools
