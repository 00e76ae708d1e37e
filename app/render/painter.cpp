/*
 * Draws textured boxes, nine-slice panels and gradient fills through an SDL renderer. A Box gives
 * a centre, a size and a turn in degrees, and its Corner method places the vertices for the
 * geometry paths. On a software renderer, panels and fills that are not turned use plain copies
 * and rectangles, with a coarser gradient in exchange for speed. Images try a plain copy on any
 * renderer and fall back to geometry. The clip is remembered between calls, so it should be
 * changed through SetClip alone.
 */
#include "app/render/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorvik::app {

namespace {
SDL_Color ToColor(Rgba8 c) {
  return {c.r, c.g, c.b, c.a};
}
}  // namespace

Painter::Painter(SDL_Renderer* renderer) : _renderer(renderer) {
  SDL_RendererInfo info{};
  _software =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Rgba8 Mix(Rgba8 a, Rgba8 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // The difference is taken as an int, so it may be negative: from 200 to 100 at t 0.25 gives 175.
  auto lerp = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// Here u and v run from 0 to 1 from the top left, and with y down a positive angle turns
// clockwise, as in SDL's own rotated copy. For a 100 by 40 box at 90 degrees, Corner(1, 0) lands
// at cx + 20, cy + 50.
SDL_FPoint Box::Corner(float u, float v) const {
  float x = (u - 0.5f) * w;
  float y = (v - 0.5f) * h;
  if (angle == 0) return {cx + x, cy + y};
  float radians = angle * std::numbers::pi_v<float> / 180;
  float c = std::cos(radians);
  float s = std::sin(radians);
  return {cx + x * c - y * s, cy + x * s + y * c};
}

// The middle of two opposite corners is the part's centre even when the box is turned, so angle
// and flips carry over unchanged. For a box 200 wide, u from 0 to 0.25 gives a part 50 wide.
Box Box::Part(float u0, float v0, float u1, float v1) const {
  SDL_FPoint a = Corner(u0, v0);
  SDL_FPoint b = Corner(u1, v1);
  Box part = *this;
  part.cx = (a.x + b.x) / 2;
  part.cy = (a.y + b.y) / 2;
  part.w = w * (u1 - u0);
  part.h = h * (v1 - v0);
  return part;
}

Box Box::Grown(float pixels) const {
  Box grown = *this;
  grown.w += 2 * pixels;
  grown.h += 2 * pixels;
  return grown;
}

SDL_Rect Box::Bounds() const {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (float u : {0.0f, 1.0f})
    for (float v : {0.0f, 1.0f}) {
      SDL_FPoint p = Corner(u, v);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  // Sizes are measured from the floored edge so the far side stays covered: from 10.4 to 20.2
  // gives x 10 and width 11, where rounding up 9.8 alone would end at 20.
  return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
          static_cast<int>(std::ceil(right - std::floor(left))),
          static_cast<int>(std::ceil(bottom - std::floor(top)))};
}

void Painter::SetClip(const std::optional<SDL_Rect>& clip) {
  bool same = clip.has_value() == _clip.has_value() &&
              (!clip || (clip->x == _clip->x && clip->y == _clip->y && clip->w == _clip->w &&
                         clip->h == _clip->h));
  if (same) return;
  _clip = clip;
  SDL_RenderSetClipRect(_renderer, clip ? &*clip : nullptr);
}

void Painter::Image(SDL_Texture* texture, const Box& box, Rgba8 tint, float u0, float v0, float u1,
                    float v1) {
  if (!texture || box.w == 0 || box.h == 0 || tint.a == 0) return;
  // A plain copy where it does the job: much cheaper than geometry in software rendering.
  int width = 0, height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // A flipped picture shows its mirrored part.
    float su0 = box.flipX ? 1 - u1 : u0;
    float sv0 = box.flipY ? 1 - v1 : v0;
    // With flipX, the part from 0 to 0.25 is read from 0.75 to 1 and then mirrored by SDL. A part
    // that rounds to no pixels goes on to the geometry below.
    SDL_Rect source{static_cast<int>(std::lround(su0 * width)),
                    static_cast<int>(std::lround(sv0 * height)),
                    static_cast<int>(std::lround((u1 - u0) * width)),
                    static_cast<int>(std::lround((v1 - v0) * height))};
    SDL_FRect target{box.cx - box.w / 2, box.cy - box.h / 2, box.w, box.h};
    int flip = (box.flipX ? SDL_FLIP_HORIZONTAL : 0) | (box.flipY ? SDL_FLIP_VERTICAL : 0);
    if (source.w > 0 && source.h > 0 && box.w > 0 && box.h > 0) {
      SDL_RenderCopyExF(_renderer, texture, &source, &target, box.angle, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
      // The modulation belongs to the texture and outlasts the draw, so it is set back to neutral
      // for the next user.
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
      return;
    }
  }
  float tu0 = box.flipX ? 1 - u0 : u0;
  float tu1 = box.flipX ? 1 - u1 : u1;
  float tv0 = box.flipY ? 1 - v0 : v0;
  float tv1 = box.flipY ? 1 - v1 : v1;
  // SDL_RenderGeometry ignores the texture's colour and alpha modulation, so the tint travels in
  // the vertices.
  SDL_Color color = ToColor(tint);
  SDL_Vertex vertices[4] = {
      {box.Corner(0, 0), color, {tu0, tv0}},
      {box.Corner(1, 0), color, {tu1, tv0}},
      {box.Corner(1, 1), color, {tu1, tv1}},
      {box.Corner(0, 1), color, {tu0, tv1}},
  };
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, texture, vertices, 4, indices, 6);
}

void Painter::CopyPart(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                       Rgba8 tint) {
  // Slices vanish when the corners fill the whole box, and there is then nothing to copy.
  if (source.w <= 0 || source.h <= 0 || target.w <= 0 || target.h <= 0) return;
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_RenderCopyF(_renderer, texture, &source, &target);
}

void Painter::NineSlice(SDL_Texture* texture, int corner, int size, float screenCorner,
                        const Box& box, Rgba8 top, Rgba8 bottom) {
  if (!texture || box.w <= 0 || box.h <= 0 || (top.a == 0 && bottom.a == 0)) return;
  // Opposite corners may meet but not overlap: on a box 30 high, a corner of 20 shrinks to 15 and
  // the middle band to nothing.
  screenCorner = std::min({screenCorner, box.w / 2, box.h / 2});
  if (_software && box.angle == 0) {
    float xs[4] = {box.cx - box.w / 2, box.cx - box.w / 2 + screenCorner,
                   box.cx + box.w / 2 - screenCorner, box.cx + box.w / 2};
    float ys[4] = {box.cy - box.h / 2, box.cy - box.h / 2 + screenCorner,
                   box.cy + box.h / 2 - screenCorner, box.cy + box.h / 2};
    int ts[4] = {0, corner, size - corner, size};
    for (int row = 0; row < 3; ++row) {
      // Each row gets one flat colour, taken at its middle: with height 100 and corners of 20, the
      // rows mix at 0.1, 0.5 and 0.9.
      Rgba8 band = Mix(top, bottom, ((ys[row] + ys[row + 1]) / 2 - ys[0]) / box.h);
      for (int column = 0; column < 3; ++column)
        CopyPart(texture, {ts[column], ts[row], ts[column + 1] - ts[column], ts[row + 1] - ts[row]},
                 {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]}, band);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return;
  }
  float cu = box.w > 0 ? screenCorner / box.w : 0;
  float cv = box.h > 0 ? screenCorner / box.h : 0;
  float edge = static_cast<float>(corner) / static_cast<float>(size);
  const float us[4] = {0, cu, 1 - cu, 1};
  const float vs[4] = {0, cv, 1 - cv, 1};
  const float ts[4] = {0, edge, 1 - edge, 1};
  SDL_Vertex vertices[16];
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      SDL_Vertex& vertex = vertices[row * 4 + column];
      vertex.position = box.Corner(us[column], vs[row]);
      // Colours follow the height in the box, so the renderer blends them smoothly across the
      // rows, unlike the flat bands above.
      vertex.color = ToColor(Mix(top, bottom, vs[row]));
      vertex.tex_coord = {ts[column], ts[row]};
    }
  int indices[54];
  int n = 0;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      int a = row * 4 + column;
      // Vertices lie four to a row, so a + 1 is to the right, a + 4 below and a + 5 diagonally
      // across; nine cells of six indices make 54.
      int quad[6] = {a, a + 1, a + 5, a, a + 5, a + 4};
      for (int i : quad) indices[n++] = i;
    }
  SDL_RenderGeometry(_renderer, texture, vertices, 16, indices, n);
}

void Painter::Fill(const Box& box, Rgba8 top, Rgba8 bottom) {
  if (box.w == 0 || box.h == 0 || (top.a == 0 && bottom.a == 0)) return;
  if (_software && box.angle == 0) {
    // One flat colour halfway between the two stands in for the gradient here; the geometry below
    // draws it in full.
    Rgba8 middle = Mix(top, bottom, 0.5f);
    SDL_SetRenderDrawColor(_renderer, middle.r, middle.g, middle.b, middle.a);
    SDL_FRect rect{box.cx - box.w / 2, box.cy - box.h / 2, box.w, box.h};
    SDL_RenderFillRectF(_renderer, &rect);
    return;
  }
  SDL_Vertex vertices[4] = {
      {box.Corner(0, 0), ToColor(top), {0, 0}},
      {box.Corner(1, 0), ToColor(top), {0, 0}},
      {box.Corner(1, 1), ToColor(bottom), {0, 0}},
      {box.Corner(0, 1), ToColor(bottom), {0, 0}},
  };
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, nullptr, vertices, 4, indices, 6);
}

}  // namespace zorvik::app
