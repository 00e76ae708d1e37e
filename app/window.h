#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/vec.h"

namespace zorvik::app {

// The game's portrait window and its renderer. The window can be resized freely; the game's
// screen size is the renderer's output in pixels, and pointer positions are converted to the
// engine's screen pixels (origin lower-left, y up).
class Window {
 public:
  struct Options {
    int Width = 0;  // 0: fit a 9:16 window to the display
    int Height = 0;
    bool VSync = true;
    std::string Title = "Zorvik";
  };

  // None (with SDL's reason logged) when no window can be opened.
  static std::unique_ptr<Window> Open(const Options& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* Renderer() const { return _renderer; }
  bool VSync() const { return _vsync; }
  Uint32 Id() const { return SDL_GetWindowID(_window); }

  // The output size in pixels.
  int Width() const;
  int Height() const;
  // Window coordinates (points, y down) to engine screen pixels and back.
  engine::Vec2 ToScreen(int x, int y) const;
  SDL_Point FromScreen(engine::Vec2 screen) const;

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
      : _window(window), _renderer(renderer), _vsync(vsync) {}
  float PixelsPerPoint() const;

  SDL_Window* _window;
  SDL_Renderer* _renderer;
  bool _vsync;
};

}  // namespace zorvik::app
