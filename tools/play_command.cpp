#include <iostream>

#include "game/data/data_manager.h"
#include "game/shell/scene_loader.h"
#include "game/tables/table_manager.h"
#include "tools/commands.h"
#include "tools/game_start.h"

namespace zorvik::tools {

void AddPlayCommand(CLI::App& app, int& exitCode) {
  auto* play = app.add_subcommand("play", "Play the game");
  auto options = std::make_shared<StartOptions>();
  auto server = std::make_shared<std::string>();
  auto headless = std::make_shared<bool>(false);
  AddStartOptions(*play, *options);
  play->add_option("--server", *server, "Game server address (default: a local server)");
  play->add_flag("--headless", *headless, "Run without a window");
  play->callback([options, server, headless, &exitCode] {
    // A window and a local game server come with the desktop front-end; this runs headless.
    (void)headless;
    (void)server;
    GameSession session(ToSessionOptions(*options));
    if (!LoadRecords(session)) {
      exitCode = 1;
      return;
    }
    std::cout << "tables loaded: " << TableManager::allDics().size() << "\n";
    const PlayerData& player = *DataManager::Instance()->PlayerData();
    std::cout << "player " << player.NickName << " (" << player.Id << "): level "
              << player.PlayerLevel << ", hero level " << player.Level << ", game level "
              << player.GameLevel << ", energy " << player.Energy << ", money " << player.Money
              << (player.IsNewPlayer ? ", new player" : "") << "\n";
    SceneLoader::Instance()->Load();
    session.Engine().RunSeconds(1.0);
    std::cout << "entered scene '" << session.Engine().Scenes().Active().Name() << "'\n";
    exitCode = 0;
  });
}

}  // namespace zorvik::tools
