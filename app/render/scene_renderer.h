#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/render/art_textures.h"
#include "app/render/painter.h"
#include "app/render/text_renderer.h"
#include "engine/core/engine.h"
#include "engine/sprites/sprite.h"

namespace zorvik::engine {
class Image;
class Text;
class SkeletonGraphic;
class ParticleEffect;
class Slider;
class Toggle;
}  // namespace zorvik::engine

namespace zorvik::app {

// Draws the scene graph every frame, generically: the active objects of every loaded scene in
// the order the pointer sees them (depth first, later siblings above earlier ones, canvases of
// a higher sorting order above the rest). Images draw their sprite, or a rounded panel in their
// colour when they have none (a button's panel gets a button's relief); fill amounts crop,
// the grey material greys; labels draw their text; skeletons draw their stand-in's frame;
// particle effects and named animator states get their motion; scroll views clip.
class SceneRenderer {
 public:
  // `text` may be none: labels are then not drawn. `paintBudgetMilliseconds` is the pictures'
  // painting time per frame (see ArtTextures).
  SceneRenderer(SDL_Renderer* renderer, TextRenderer* text,
                double paintBudgetMilliseconds = ArtTextures::DefaultBudgetMilliseconds);

  // Draws every loaded scene of the engine onto the whole output, whose size is the engine's
  // screen size.
  void Draw(engine::Engine& engine);
  // Uses what is left of this frame's painting budget to paint these ahead of need.
  void Prewarm(const std::vector<engine::SpritePtr>& sprites) { _textures.Prewarm(sprites); }
  ArtTextures& Textures() { return _textures; }
  // The pictures drawn so far without art of their own, by object path ("MainPage/HeadBtn"):
  // images with neither a sprite nor a panel's job, and sprites drawn as a generic stand-in.
  // A panel's job is a screen-wide shade, a button face under its label or picture, a panel
  // under other widgets, or a bar.
  const std::set<std::string>& PicturesWithoutArt() const { return _withoutArt; }

 private:
  struct Modifier {
    SDL_FPoint pivot{};
    float scale = 1;
    float angle = 0;
    SDL_FPoint offset{};
    float alpha = 1;
  };
  struct Context {
    int order = 0;
    std::optional<SDL_Rect> clip;
    std::vector<Modifier> modifiers;
    float alpha = 1;
  };
  struct Command {
    int order = 0;
    int index = 0;
    std::optional<SDL_Rect> clip;
    std::function<void()> draw;
  };

  void Visit(engine::GameObject* object, Context context);
  Box Place(const engine::GameObject& object, const Context& context) const;
  void Emit(const Context& context, std::function<void()> draw);

  void EmitImage(const engine::Image& image, const Box& box, float alpha, const Context& context);
  void EmitText(const engine::Text& text, const Box& box, float alpha, float unit,
                const Context& context);
  void EmitSkeleton(engine::SkeletonGraphic& skeleton, const Box& box, float alpha, float unit,
                    const Context& context);
  void EmitParticles(const engine::ParticleEffect& effect, const Box& box, float alpha, float unit,
                     const Context& context);
  void EmitMergeFlash(const Box& box, float time, float unit, const Context& context);
  void EmitBareSlider(const engine::Slider& slider, const Box& box, float alpha, float unit,
                      const Context& context);
  void EmitBareToggle(const engine::Toggle& toggle, const Box& box, float alpha, float unit,
                      const Context& context);

  void NoteArt(const engine::Image& image, const Box& box);
  void DrawBackdrop(const std::string& scene);
  // A rounded panel; `button` adds the relief of a button, `pressed` pushes it in.
  void DrawPanel(const Box& box, Rgba8 color, float unit, bool button, bool pressed);
  void DrawSparks(const Box& box, float time, float unit, float alpha, int count, bool coins);

  SDL_Renderer* _renderer;
  Painter _painter;
  ArtTextures _textures;
  TextRenderer* _text;
  std::vector<Command> _commands;
  int _nextIndex = 0;
  std::set<std::string> _withoutArt;
  int _screenWidth = 0;
  int _screenHeight = 0;
};

}  // namespace zorvik::app
