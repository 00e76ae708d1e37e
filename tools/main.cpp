#include <CLI/CLI.hpp>

#include "tools/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"Zorvik: merge heroes, defend the line."};
  app.require_subcommand(1);
  int exitCode = 0;
  zorvik::tools::AddPlayCommand(app, exitCode);
  zorvik::tools::AddSaveCommand(app, exitCode);
  zorvik::tools::AddTablesCommand(app, exitCode);
  zorvik::tools::AddDriveCommand(app, exitCode);
  zorvik::tools::AddArtCommand(app, exitCode);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }
  return exitCode;
}
