#pragma once

#include <SDL2/SDL.h>

#include <optional>

namespace zorvik::app {

// A rectangle on the window in output pixels (y down), turned around its centre.
struct Box {
  float cx = 0;
  float cy = 0;
  float w = 0;
  float h = 0;
  float angle = 0;  // degrees, clockwise on the screen
  bool flipX = false;
  bool flipY = false;

  // A part of the box by fractions of its own width and height (v from the top).
  Box Part(float u0, float v0, float u1, float v1) const;
  Box Grown(float pixels) const;
  SDL_FPoint Corner(float u, float v) const;  // u, v in 0..1 over the box
  // The axis-aligned bounds, for clipping.
  SDL_Rect Bounds() const;
};

struct Rgba8 {
  Uint8 r = 255;
  Uint8 g = 255;
  Uint8 b = 255;
  Uint8 a = 255;
};

// Draws textured and plain quads with SDL_RenderGeometry, so every picture can be turned,
// cropped and shaded by its corners.
//
// SDL's software renderer draws shaded geometry slowly; there the same shapes are drawn with
// plain copies and fills, the shading in three bands.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);

  SDL_Renderer* Renderer() const { return _renderer; }
  void SetClip(const std::optional<SDL_Rect>& clip);

  // The texture's part (u0, v0)..(u1, v1) over the box, tinted.
  void Image(SDL_Texture* texture, const Box& box, Rgba8 tint, float u0 = 0, float v0 = 0,
             float u1 = 1, float v1 = 1);
  // A white nine-slice texture stretched over the box with corners of `screenCorner` pixels,
  // shaded from `top` to `bottom`. `corner` and `size` are the texture's corner and full size.
  void NineSlice(SDL_Texture* texture, int corner, int size, float screenCorner, const Box& box,
                 Rgba8 top, Rgba8 bottom);
  void Fill(const Box& box, Rgba8 top, Rgba8 bottom);

 private:
  void CopyPart(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, Rgba8 tint);

  SDL_Renderer* _renderer;
  bool _software = false;
  std::optional<SDL_Rect> _clip;
};

Rgba8 Mix(Rgba8 a, Rgba8 b, float t);

}  // namespace zorvik::app
