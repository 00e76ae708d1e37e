#include <iostream>

#include "engine/json.h"
#include "game/data/data_manager.h"
#include "tools/commands.h"
#include "tools/game_start.h"

namespace zorvik::tools {

void AddSaveCommand(CLI::App& app, int& exitCode) {
  auto* save = app.add_subcommand("save", "Inspect the saved records");
  save->require_subcommand(1);
  auto* dump = save->add_subcommand("dump", "Load the records as the game does and print one");
  auto options = std::make_shared<StartOptions>();
  auto publicRecord = std::make_shared<bool>(false);
  AddStartOptions(*dump, *options);
  dump->get_option("--data-dir")->required();
  dump->add_flag("--public", *publicRecord, "Print the device-wide record instead");
  dump->callback([options, publicRecord, &exitCode] {
    GameSession session(ToSessionOptions(*options));
    if (!LoadRecords(session)) {
      exitCode = 1;
      return;
    }
    auto* data = DataManager::Instance();
    std::cout << (*publicRecord ? engine::ToJson(*data->PublicData())
                                : engine::ToJson(*data->PlayerData()))
              << "\n";
    exitCode = 0;
  });
}

}  // namespace zorvik::tools
