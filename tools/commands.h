#pragma once

#include <CLI/CLI.hpp>

namespace zorvik::tools {

// Each entry point of the zorvik binary adds its subcommand; the returned code is the process's.
void AddPlayCommand(CLI::App& app, int& exitCode);
void AddSaveCommand(CLI::App& app, int& exitCode);
void AddTablesCommand(CLI::App& app, int& exitCode);
void AddDriveCommand(CLI::App& app, int& exitCode);
void AddArtCommand(CLI::App& app, int& exitCode);
void AddSimCommand(CLI::App& app, int& exitCode);

}  // namespace zorvik::tools
