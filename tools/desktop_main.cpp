#include <CLI/CLI.hpp>

#include "tools/commands.h"

// zorvik-desktop: the commands of the zorvik binary that draw, run by it with its arguments.
int main(int argc, char** argv) {
  CLI::App app{"Zorvik: merge heroes, defend the line."};
  app.name("zorvik");
  app.require_subcommand(1);
  int exitCode = 0;
  zorvik::tools::AddPlayCommand(app, exitCode);
  zorvik::tools::AddArtCommand(app, exitCode);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }
  return exitCode;
}
