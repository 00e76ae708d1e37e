/*
 * Reads the renderer's current output back into memory, makes it opaque and writes it as a PNG. It
 * has to run before the frame is presented, because the back buffer's content is undefined
 * afterwards.
 */
#include "app/screenshot.h"

#include <SDL2/SDL_image.h>

#include <vector>

#include "engine/log.h"

namespace zorvik::app {

bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0)
    return false;
  // The cast comes first so that the whole product is computed in size_t.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), width * 4) !=
      0) {
    engine::Log::Error(std::string("screenshot: the frame cannot be read: ") + SDL_GetError());
    return false;
  }
  // The window has no transparency: every pixel is opaque.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // The surface borrows the pixels instead of copying them, so the vector has to outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  // A folder that cannot be made shows up as a failed save below, which is logged.
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved)
    engine::Log::Error("screenshot: " + file.string() + " cannot be written: " + IMG_GetError());
  return saved;
}

}  // namespace zorvik::app
