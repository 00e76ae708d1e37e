#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/art/art_library.h"
#include "engine/sprites/sprite.h"

namespace zorvik::app {

// The generated pictures as textures, painted the first time they are drawn. Painting is held
// to a few milliseconds per frame: once this frame's budget is spent, further pictures wait
// for a later frame, and what is left of the budget paints the atlases ahead of need.
class ArtTextures {
 public:
  static constexpr double DefaultBudgetMilliseconds = 6;
  // An infinite budget paints every picture in the frame that first draws it.
  explicit ArtTextures(SDL_Renderer* renderer,
                       double budgetMilliseconds = DefaultBudgetMilliseconds);
  ~ArtTextures();
  ArtTextures(const ArtTextures&) = delete;
  ArtTextures& operator=(const ArtTextures&) = delete;

  void BeginFrame();
  // Paints pictures that have not been asked for yet while this frame's budget lasts.
  void Prewarm(const std::vector<engine::SpritePtr>& sprites);

  // None until painted.
  SDL_Texture* Sprite(const engine::Sprite& sprite, bool gray);
  SDL_Texture* SkeletonFrame(const std::string& skeleton, const std::string& animation, int frame,
                             int width, int height, bool gray);
  SDL_Texture* Effect(ArtLibrary::Effect effect);
  // The ground a scene is drawn on (see BackdropArt), at the reference canvas's shape; none
  // for a scene without one.
  SDL_Texture* Backdrop(const std::string& scene);
  static constexpr float MaxPaintedSide = 640;
  static constexpr float MaxPrewarmedSide = 320;
  static constexpr int BackdropWidth = 360;
  static constexpr int BackdropHeight = 640;
  // A white rounded square for drawing panels of any size in nine slices: corners of `radius`
  // pixels, softened by `blur` pixels (for shadows). Its corner slice is Corner(radius, blur)
  // pixels wide, with two pixels of plain middle. Cheap, so always made at once.
  SDL_Texture* RoundTexture(int radius, int blur);
  static int Corner(int radius, int blur) { return radius + blur + 1; }

 private:
  struct Picture {
    SDL_Texture* normal = nullptr;
    SDL_Texture* gray = nullptr;
  };
  bool HasBudget() const;
  SDL_Texture* Upload(const PixelCanvas& canvas, bool gray);
  Picture* Ensure(const std::string& key, const std::function<PixelCanvas()>& paint);

  SDL_Renderer* _renderer;
  double _budgetTicks;
  uint64_t _spentTicks = 0;  // painting this frame
  std::map<std::string, Picture> _pictures;
  std::map<std::pair<int, int>, SDL_Texture*> _rounds;
};

}  // namespace zorvik::app
