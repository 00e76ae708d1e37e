#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/ui/text.h"

namespace zorvik::app {

// Labels drawn with SDL_ttf: each text is rendered once per size, wrap width and alignment
// (white, so any colour can tint it) and kept while it is drawn; texts not drawn for a while are
// let go. New texts are rendered within a few milliseconds per frame, so a screen full of new
// labels fills in over a few frames instead of stopping one.
class TextRenderer {
 public:
  struct Label {
    SDL_Texture* fill = nullptr;
    int width = 0;
    int height = 0;
    int pixelSize = 0;  // the size actually used after fitting
  };

  static int OutlineWidth(int pixelSize) { return pixelSize >= 18 ? 2 : 1; }

  static constexpr double DefaultBudgetMilliseconds = 5;
  // An infinite budget renders every label in the frame that first draws it.
  TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile,
               double budgetMilliseconds = DefaultBudgetMilliseconds);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool Ready() const { return _ready; }
  // The text fitted into a box (pixels; 0 means unbounded): wrapped to the box's width, and made
  // smaller (down to 60 %) when it would not fit otherwise. None for an empty text, without a
  // font, or while this frame's rendering budget is spent.
  const Label* Get(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                   engine::Text::Alignment alignment);
  void BeginFrame() {
    _spentTicks = 0;
    _renderedThisFrame = 0;
  }
  // Lets go of the labels not drawn for some frames.
  void EndFrame();

 private:
  using Key = std::tuple<std::string, int, int, int, int>;
  struct Entry {
    Label label;
    int64_t lastUsed = 0;
  };
  TTF_Font* Font(int pixelSize);
  Label Render(const std::string& text, int pixelSize, int wrapWidth,
               engine::Text::Alignment alignment);
  int FitSize(const std::string& text, int pixelSize, int boxWidth, int boxHeight);

  SDL_Renderer* _renderer;
  std::filesystem::path _fontFile;
  bool _initialized = false;
  bool _ready = false;
  std::map<int, TTF_Font*> _fonts;
  double _budgetTicks;
  uint64_t _spentTicks = 0;
  int _renderedThisFrame = 0;
  std::map<Key, Entry> _labels;
  int64_t _frame = 0;
};

}  // namespace zorvik::app
