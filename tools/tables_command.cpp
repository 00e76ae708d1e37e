/*
 * Adds a command that checks a folder of content tables and prints the problems found. The exit
 * code is 0 when there are none, 1 when there are some and 2 when the given folder cannot be used,
 * so a script can tell bad tables from a bad path.
 */
#include <iostream>

#include "engine/log.h"
#include "engine/resources.h"
#include "game/rules/tables/content_folder.h"
#include "game/rules/tables/table_check.h"
#include "tools/commands.h"

namespace zorvik::tools {

void AddTablesCommand(CLI::App& app, int& exitCode) {
  auto* tables = app.add_subcommand("tables", "Check the game's content tables");
  tables->require_subcommand(1);
  auto* check = tables->add_subcommand(
      "check", "Load every table of a folder, check the set and report problems");
  auto folder = std::make_shared<std::string>();
  // The positional DIR and --content fill the same string; when neither is given it stays empty
  // and the built-in folder is checked.
  check->add_option("DIR,--content", *folder,
                    "Content folder or table folder (default: the built-in Config folder)");
  check->callback([folder, &exitCode] {
    // Every problem comes back in the list below, in the tool's words; the store's own log lines
    // (in the game's language) are left out.
    engine::Log::SetQuiet(true);
    std::filesystem::path path = engine::Resources::Resolve("Config");
    if (!folder->empty()) {
      std::string error;
      auto content = FindContentFolder(*folder, error);
      if (!content) {
        std::cerr << "zorvik tables check: " << error << "\n";
        exitCode = 2;
        return;
      }
      path = content->Tables;
    }
    auto problems = CheckContentFolder(path);
    for (auto& problem : problems) std::cout << problem << "\n";
    if (problems.empty()) std::cout << "tables ok: " << path.string() << "\n";
    exitCode = problems.empty() ? 0 : 1;
  });
}

}  // namespace zorvik::tools
