#pragma once

#include <filesystem>
#include <string>

namespace zorvik::app {

// Writes the generated art and sound out as files, to look at or to use elsewhere: every atlas
// sprite as sprites/<name>.png, every clip as sounds/<name>.wav, and the sheets heroes.png (the
// 72 heroes, a column per series and a row per role), enemies.png (each enemy walking and
// falling) and interface.png (the interface atlas). The same build always writes the same files.
class ArtExport {
 public:
  // False (with the reason in `error`) when a file cannot be written.
  static bool Write(const std::filesystem::path& folder, bool sounds, std::string& error);
};

}  // namespace zorvik::app
