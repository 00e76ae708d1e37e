/*
 * Paints pictures on the CPU, uploads them as textures and hands the same texture back on later
 * calls. Sprites, skeleton frames and effects go through Ensure, which looks up a text key, checks
 * the frame's budget and makes a normal and a grey texture; backdrops follow the same path with a
 * normal one alone. BeginFrame has to run each frame, since the ticks spent otherwise add up until
 * nothing new is painted. Round textures stand apart, with their own map and no budget.
 */
#include "app/render/art_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/art/backdrop_art.h"
#include "engine/log.h"

namespace zorvik::app {

namespace {
// Luminance in place of colour: the grey material.
std::vector<uint8_t> ToGray(std::vector<uint8_t> pixels) {
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
    float y = 0.299f * pixels[i] + 0.587f * pixels[i + 1] + 0.114f * pixels[i + 2];
    // The range is squeezed and lifted a little: black becomes 10 and white 239, as 255 * 0.9 + 10
    // = 239.5 loses its fraction. Alpha is left as it was.
    auto grey = static_cast<uint8_t>(std::clamp(y * 0.9f + 10, 0.0f, 255.0f));
    pixels[i] = pixels[i + 1] = pixels[i + 2] = grey;
  }
  return pixels;
}

}  // namespace

ArtTextures::ArtTextures(SDL_Renderer* renderer, double budgetMilliseconds)
    : _renderer(renderer),
      _budgetTicks(budgetMilliseconds / 1000.0 *
                   static_cast<double>(SDL_GetPerformanceFrequency())) {}

// SDL frees a renderer's textures along with it, so this object must be destroyed while the
// renderer still exists.
ArtTextures::~ArtTextures() {
  for (auto& [key, picture] : _pictures) {
    if (picture.normal) SDL_DestroyTexture(picture.normal);
    if (picture.gray) SDL_DestroyTexture(picture.gray);
  }
  for (auto& [key, texture] : _rounds) SDL_DestroyTexture(texture);
}

void ArtTextures::BeginFrame() {
  _spentTicks = 0;
}

bool ArtTextures::HasBudget() const {
  return static_cast<double>(_spentTicks) < _budgetTicks;
}

SDL_Texture* ArtTextures::Upload(const PixelCanvas& canvas, bool gray) {
  std::vector<uint8_t> pixels = canvas.ToRgba8();
  if (gray) pixels = ToGray(std::move(pixels));
  // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory as
  // red, green, blue, alpha, the order ToGray also reads.
  SDL_Texture* texture =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                        canvas.Width(), canvas.Height());
  if (!texture) {
    engine::Log::Error(std::string("a picture could not be made into a texture: ") +
                       SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, pixels.data(), canvas.Width() * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

ArtTextures::Picture* ArtTextures::Ensure(const std::string& key,
                                          const std::function<PixelCanvas()>& paint) {
  if (auto it = _pictures.find(key); it != _pictures.end()) return &it->second;
  // The check comes before painting, so one picture may run past the budget and only the next is
  // held back. Null here means asking again in a later frame.
  if (!HasBudget()) return nullptr;
  uint64_t start = SDL_GetPerformanceCounter();
  PixelCanvas canvas = paint();
  // The entry stays even if an upload fails, so the picture is not painted again. Map entries do
  // not move, so the returned pointer holds while others are added.
  Picture& picture = _pictures[key];
  picture.normal = Upload(canvas, false);
  picture.gray = Upload(canvas, true);
  _spentTicks += SDL_GetPerformanceCounter() - start;
  return &picture;
}

void ArtTextures::Prewarm(const std::vector<engine::SpritePtr>& sprites) {
  for (const auto& sprite : sprites) {
    if (!HasBudget()) return;
    // Big pictures would overrun a frame's budget on their own; they wait until they are drawn.
    if (sprite && std::max(sprite->Size.x, sprite->Size.y) <= MaxPrewarmedSide)
      Sprite(*sprite, false);
  }
}

SDL_Texture* ArtTextures::Sprite(const engine::Sprite& sprite, bool gray) {
  // Backgrounds are painted at a lower resolution and stretched: they are soft anyway.
  float scale = std::min(1.0f, MaxPaintedSide / std::max({sprite.Size.x, sprite.Size.y, 1.0f}));
  int width = std::max(1, static_cast<int>(std::lround(sprite.Size.x * scale)));
  int height = std::max(1, static_cast<int>(std::lround(sprite.Size.y * scale)));
  // The name alone is the key, so the size of the first request is the one painted and kept.
  Picture* picture = Ensure("sprite:" + sprite.Name,
                            [&] { return ArtLibrary::Sprite(sprite.Name, width, height); });
  return picture ? (gray ? picture->gray : picture->normal) : nullptr;
}

SDL_Texture* ArtTextures::SkeletonFrame(const std::string& skeleton, const std::string& animation,
                                        int frame, int width, int height, bool gray) {
  std::string key = "frame:" + skeleton + ":" + animation + ":" + std::to_string(frame) + ":" +
                    std::to_string(width) + "x" + std::to_string(height);
  Picture* picture = Ensure(key, [&] {
    return ArtLibrary::SkeletonFrame(skeleton, animation, frame, std::max(width, 1),
                                     std::max(height, 1));
  });
  return picture ? (gray ? picture->gray : picture->normal) : nullptr;
}

SDL_Texture* ArtTextures::Backdrop(const std::string& scene) {
  std::string key = "backdrop:" + scene;
  if (auto it = _pictures.find(key); it != _pictures.end()) return it->second.normal;
  if (!HasBudget()) return nullptr;
  uint64_t start = SDL_GetPerformanceCounter();
  auto canvas = BackdropArt::OfScene(scene, BackdropWidth, BackdropHeight);
  // The entry is made even without a canvas, so a scene that has no ground is looked up in
  // BackdropArt just once.
  Picture& picture = _pictures[key];
  if (canvas) picture.normal = Upload(*canvas, false);
  // The ground is opaque: copying it without blending is much cheaper in software.
  if (picture.normal) SDL_SetTextureBlendMode(picture.normal, SDL_BLENDMODE_NONE);
  _spentTicks += SDL_GetPerformanceCounter() - start;
  return picture.normal;
}

SDL_Texture* ArtTextures::Effect(ArtLibrary::Effect effect) {
  Picture* picture = Ensure("effect:" + std::to_string(static_cast<int>(effect)),
                            [&] { return ArtLibrary::EffectPicture(effect, 96); });
  return picture ? picture->normal : nullptr;
}

SDL_Texture* ArtTextures::RoundTexture(int radius, int blur) {
  radius = std::clamp(radius, 0, 96);
  blur = std::clamp(blur, 0, 48);
  auto key = std::make_pair(radius, blur);
  if (auto it = _rounds.find(key); it != _rounds.end()) return it->second;
  int corner = Corner(radius, blur);
  // With radius 12 and blur 4 the corner is 17 and the texture 36 pixels square; the shape is
  // inset by 5, which leaves room for its soft edge.
  int size = corner * 2 + 2;
  PixelCanvas canvas(size, size);
  float inset = static_cast<float>(blur) + 1;
  canvas.Fill(
      shapes::RoundRect(inset, inset, size - inset, size - inset, static_cast<float>(radius)),
      Rgba{1, 1, 1, 1}, std::max(1.0f, blur * 1.6f));
  SDL_Texture* texture = Upload(canvas, false);
  // A failed upload is not remembered here, so the next call tries again.
  if (texture) _rounds[key] = texture;
  return texture;
}

}  // namespace zorvik::app
