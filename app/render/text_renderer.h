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
// (white, so any colour can tint it, with a separate outline for light texts) and kept while it
// is drawn; texts not drawn for a while are let go.
class TextRenderer {
 public:
  struct Label {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;  // none when not asked for
    int width = 0;
    int height = 0;
    int outlineWidth = 0;
    int pixelSize = 0;  // the size actually used after fitting
  };

  TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool Ready() const { return _ready; }
  // The text fitted into a box (pixels; 0 means unbounded): wrapped to the box's width, and made
  // smaller (down to 60 %) when it would not fit otherwise. None for an empty text or no font.
  const Label* Get(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                   engine::Text::Alignment alignment, bool outline);
  // Lets go of the labels not drawn for some frames.
  void EndFrame();

 private:
  using Key = std::tuple<std::string, int, int, int, int, bool>;
  struct Entry {
    Label label;
    int64_t lastUsed = 0;
  };
  TTF_Font* Font(int pixelSize, bool outline);
  Label Render(const std::string& text, int pixelSize, int wrapWidth,
               engine::Text::Alignment alignment, bool outline);
  int FitSize(const std::string& text, int pixelSize, int boxWidth, int boxHeight);

  SDL_Renderer* _renderer;
  std::filesystem::path _fontFile;
  bool _initialized = false;
  bool _ready = false;
  std::map<std::pair<int, bool>, TTF_Font*> _fonts;
  std::map<Key, Entry> _labels;
  int64_t _frame = 0;
};

}  // namespace zorvik::app
