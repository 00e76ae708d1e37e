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
  // Every frame advances game time by one step of the target frame rate, as fast as the
  // machine can; five frames a game second and every screenshot's are drawn, each with all
  // its pictures; web requests are waited for between frames and the local clock is virtual,
  // advancing with game time: a script's run costs what the game and drawing cost, not what
  // its waits say, and repeats frame for frame.
  bool Stepped = false;
};

// `zorvik play` in a window: the game, its local server, sound, the desktop host and the frame
// loop at a steady 60 frames per second (or stepped, see above). Returns the process's exit code: 0
// after a quit, 1 when the game cannot start, 3 when a script step failed.
int RunDesktop(const DesktopOptions& options);

}  // namespace zorvik::app
