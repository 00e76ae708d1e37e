#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

#include "engine/install_layout.h"

#include "launcher/sibling_program.h"
#include "tools/commands.h"

// The zorvik binary is headless: it links no window, sound, font or picture library, so the
// commands that never draw start at once. `play` and `art` draw; they run in zorvik-desktop,
// built beside this program, which takes the same arguments.
int main(int argc, char** argv) {
  if (argc > 1 && (std::string_view(argv[1]) == "play" || std::string_view(argv[1]) == "art"))
    return zorvik::launcher::ExecBesideThisProgram("zorvik-desktop", argv);
  CLI::App app{"Zorvik: merge heroes, defend the line."};
  app.require_subcommand(1);
  app.set_version_flag("--version", "zorvik " + std::string(zorvik::engine::ProjectVersion()));
  int exitCode = 0;
  // Listed for the help only: they never get here.
  app.add_subcommand("play", "Play the game")->allow_extras();
  zorvik::tools::AddSaveCommand(app, exitCode);
  zorvik::tools::AddTablesCommand(app, exitCode);
  zorvik::tools::AddDriveCommand(app, exitCode);
  zorvik::tools::AddSimCommand(app, exitCode);
  app.add_subcommand("art", "Write the generated pictures and sounds out as files")->allow_extras();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }
  return exitCode;
}
