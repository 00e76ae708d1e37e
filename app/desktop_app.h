#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zorvik::app {

struct DesktopOptions {
  std::filesystem::path DataDir;
  std::optional<std::filesystem::path> ContentDir;
  std::string ServerUrl;  // empty: start a local game server
  std::string Font;       // empty: found through fontconfig
  std::filesystem::path Script;
  int Width = 0;  // 0: fit to the display
  int Height = 0;
  double VideoSeconds = 5;
  bool Mute = false;
};

// `zorvik play` in a window: the game, its local server, sound, the desktop host and the frame
// loop at a steady 60 frames per second. Returns the process's exit code: 0 after a quit, 1
// when the game cannot start, 3 when a script step failed.
int RunDesktop(const DesktopOptions& options);

}  // namespace zorvik::app
