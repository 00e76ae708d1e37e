#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <optional>

#include "app/play_script.h"
#include "app/window.h"

namespace zorvik::app {

// The mouse (and a finger, which SDL turns into the mouse) as the game's single pointer.
class MouseInput {
 public:
  explicit MouseInput(const Window& window) : _window(window) {}

  void Handle(const SDL_Event& event);

 private:
  const Window& _window;
  bool _down = false;
};

// The script's pointer goes through the same SDL events as the real mouse.
class ScriptActions : public PlayScript::Actions {
 public:
  explicit ScriptActions(const Window& window) : _window(window) {}

  void Press(engine::Vec2 screen) override { Push(SDL_MOUSEBUTTONDOWN, screen); }
  void Move(engine::Vec2 screen) override { Push(SDL_MOUSEMOTION, screen); }
  void Release(engine::Vec2 screen) override { Push(SDL_MOUSEBUTTONUP, screen); }
  void BackKey() override;
  void Screenshot(const std::filesystem::path& file) override { PendingScreenshot = file; }
  void Quit(int exitCode) override {
    ExitCode = exitCode;
    QuitRequested = true;
  }

  std::optional<std::filesystem::path> PendingScreenshot;
  bool QuitRequested = false;
  int ExitCode = 0;

 private:
  void Push(Uint32 type, engine::Vec2 screen);

  const Window& _window;
};

}  // namespace zorvik::app
