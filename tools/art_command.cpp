/*
 * Adds the art subcommand, which hands the chosen folder to ArtExport::Write and turns its result
 * into a message and an exit code.
 */
#include <iostream>

#include "app/art/art_export.h"
#include "tools/commands.h"

namespace zorvik::tools {

void AddArtCommand(CLI::App& app, int& exitCode) {
  auto* art = app.add_subcommand("art", "Write the generated pictures and sounds out as files");
  // Shared with the callback, because parsing fills both values and reads them after this function
  // has returned.
  auto folder = std::make_shared<std::string>();
  auto sounds = std::make_shared<bool>(false);
  art->add_option("--out", *folder, "Folder to write to")->required();
  art->add_flag("--sounds", *sounds, "Also write every sound as a WAV file");
  art->callback([folder, sounds, &exitCode] {
    std::string error;
    if (!app::ArtExport::Write(*folder, *sounds, error)) {
      std::cerr << "zorvik art: " << error << "\n";
      exitCode = 1;
      return;
    }
    std::cout << "wrote the art" << (*sounds ? " and sounds" : "") << " to " << *folder << "\n";
    exitCode = 0;
  });
}

}  // namespace zorvik::tools
