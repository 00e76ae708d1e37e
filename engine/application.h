#pragma once

namespace zorvik::engine {

// Asks the front-end (the window, the headless player or the driver) to end the process after
// the current frame; each of them checks QuitRequested between frames and shuts down cleanly.
class Application {
 public:
  static void Quit();
  static bool QuitRequested();
  static void ClearQuitRequest();  // for a new run in the same process (tests)
};

}  // namespace zorvik::engine
