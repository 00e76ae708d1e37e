#pragma once

#include <SDL2/SDL.h>

#include <filesystem>

namespace zorvik::app {

// Saves what the renderer has drawn so far this frame as a PNG; false (logged) on failure.
bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace zorvik::app
