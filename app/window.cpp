/*
 * Opens the window with its renderer, owns both, and converts between window points and the
 * engine's screen pixels. Opening goes from video system to window to renderer, and each failure
 * undoes the steps before it. Sizes and scale are asked of SDL on every call, so conversions
 * follow a resize or a move to a display of another density.
 */
#include "app/window.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace zorvik::app {

namespace {
constexpr int MinWidth = 270;
constexpr int MinHeight = 480;

// A 9:16 window as tall as most of the display allows, at most the reference 720 x 1280.
SDL_Point DefaultSize() {
  SDL_Rect usable{0, 0, 720, 1280};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
  // A usable height of 1040 gives 956 and so a width of 537; 1440 is capped at 1280, giving 720.
  int height = std::clamp(static_cast<int>(usable.h * 0.92), MinHeight, 1280);
  return {height * 9 / 16, height};
}
}  // namespace

std::unique_ptr<Window> Window::Open(const Options& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("no window: the video system does not start: ") +
                       SDL_GetError());
    return nullptr;
  }
  // Without a display SDL falls back to drawing into memory; nobody would see the game.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // These drivers are accepted when SDL_VIDEODRIVER is set, since then the choice was deliberate.
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && *asked)) {
    engine::Log::Error("no window: there is no display (SDL would draw " + driver + ")");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // SDL reads this when a texture is created, so it has to be set before the first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Both sizes must be positive; with only one given, the default size is used.
  SDL_Point size = options.Width > 0 && options.Height > 0
                       ? SDL_Point{options.Width, options.Height}
                       : DefaultSize();
  SDL_Window* window =
      SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    engine::Log::Error(std::string("no window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, MinWidth, MinHeight);
  Uint32 flags = SDL_RENDERER_ACCELERATED | (options.VSync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  // The fallback asks for no vsync, which is why the flag is read back from the finished renderer
  // below instead of taken from the options.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    engine::Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  engine::Log::Info("window " + std::to_string(size.x) + "x" + std::to_string(size.y) + " on " +
                    driver + ", renderer " + (info.name ? info.name : "?") +
                    (vsync ? " with vsync" : ""));
  return std::unique_ptr<Window>(new Window(window, renderer, vsync));
}

Window::~Window() {
  // The renderer draws into the window, so it goes first.
  SDL_DestroyRenderer(_renderer);
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return h;
}

float Window::PixelsPerPoint() const {
  int points = 0, unused = 0;
  SDL_GetWindowSize(_window, &points, &unused);
  // A 540 point window with 1080 pixels of output gives 2. The width's ratio serves both axes, and
  // a window without width counts as 1.
  return points > 0 ? static_cast<float>(Width()) / points : 1;
}

engine::Vec2 Window::ToScreen(int x, int y) const {
  float scale = PixelsPerPoint();
  // With a scale of 2 and an output 1920 high, point (100, 200) becomes (200, 1520).
  return {x * scale, Height() - y * scale};
}

SDL_Point Window::FromScreen(engine::Vec2 screen) const {
  float scale = PixelsPerPoint();
  // Rounds to whole points, so a round trip can shift a little: at a scale of 2, x = 101 becomes
  // point 51, which converts back to 102.
  return {static_cast<int>(std::lround(screen.x / scale)),
          static_cast<int>(std::lround((Height() - screen.y) / scale))};
}

}  // namespace zorvik::app
