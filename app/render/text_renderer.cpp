/*
 * Turns text into white textures and keeps them, so a label is laid out and drawn once and then
 * reused. A request missing from the label cache goes through the size search and then through
 * rendering, both drawing on a second cache of one open font per pixel size. A frame counter ages
 * the labels, and per-frame ticks and counts limit new work, so BeginFrame and EndFrame have to
 * bracket each frame's requests.
 */
#include "app/render/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/render/line_breaker.h"
#include "engine/log.h"

namespace zorvik::app {

namespace {
constexpr int64_t KeepFrames = 120;
constexpr int MinPixelSize = 6;
constexpr int MaxPixelSize = 400;

// Always this many new labels a frame, whatever the budget: every text gets drawn soon.
constexpr int AlwaysPerFrame = 2;

// The width of a piece of text in a font.
std::function<int(const std::string&)> Measure(TTF_Font* font) {
  // Holds the bare font pointer, so it must not outlive the font. A piece that cannot be measured
  // counts as 0 wide.
  return [font](const std::string& piece) {
    int w = 0;
    int h = 0;
    return TTF_SizeUTF8(font, piece.c_str(), &w, &h) == 0 ? w : 0;
  };
}

int WrappedAlign(engine::Text::Alignment alignment) {
  switch (alignment) {
    case engine::Text::Alignment::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case engine::Text::Alignment::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    default:
      return TTF_WRAPPED_ALIGN_CENTER;
  }
}

SDL_Texture* ToTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  // The surface is used up here whether or not a texture came of it, so the caller must not free
  // it.
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile,
                           double budgetMilliseconds)
    : _renderer(renderer),
      _fontFile(fontFile),
      _budgetTicks(budgetMilliseconds / 1000.0 *
                   static_cast<double>(SDL_GetPerformanceFrequency())) {
  if (TTF_Init() != 0) {
    engine::Log::Error(std::string("texts cannot be drawn: ") + TTF_GetError());
    return;
  }
  // Kept apart from _ready: if the font does not open, TTF_Quit is still owed.
  _initialized = true;
  _ready = Font(28) != nullptr;
  if (!_ready)
    engine::Log::Error("texts cannot be drawn: the font " + fontFile.string() + " does not open");
}

TextRenderer::~TextRenderer() {
  // The textures belong to the SDL renderer, so this object has to be destroyed before it.
  for (auto& [key, entry] : _labels)
    if (entry.label.fill) SDL_DestroyTexture(entry.label.fill);
  for (auto& [key, font] : _fonts) TTF_CloseFont(font);
  if (_initialized) TTF_Quit();
}

TTF_Font* TextRenderer::Font(int pixelSize) {
  if (auto it = _fonts.find(pixelSize); it != _fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(_fontFile.string().c_str(), pixelSize, 0);
  if (!font) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  _fonts[pixelSize] = font;
  return font;
}

int TextRenderer::FitSize(const std::string& text, int pixelSize, int boxWidth, int boxHeight) {
  if (boxWidth <= 0) return pixelSize;
  // Shrinks by about 6 % a step: 40 tries 40, 37, 34, 31, 29, 27 and 25, and as 23 is under the
  // floor of 24, the result is 24 even if that is still too tall.
  for (int size = pixelSize; size >= std::max(MinPixelSize, pixelSize * 6 / 10);
       size = std::min(size - 1, size * 94 / 100)) {
    TTF_Font* font = Font(size);
    if (!font) return pixelSize;
    auto lines = BreakLines(text, boxWidth, Measure(font));
    int height = static_cast<int>(std::max<size_t>(lines.size(), 1)) * TTF_FontLineSkip(font);
    // A box 100 high accepts up to 110. A single line is taken at any height.
    if (boxHeight <= 0 || height <= boxHeight * 1.1 || lines.size() <= 1) return size;
  }
  return std::max(MinPixelSize, pixelSize * 6 / 10);
}

TextRenderer::Label TextRenderer::Render(const std::string& text, int pixelSize, int wrapWidth,
                                         engine::Text::Alignment alignment) {
  Label label;
  label.pixelSize = pixelSize;
  TTF_Font* font = Font(pixelSize);
  if (!font) return label;
  const SDL_Color white{255, 255, 255, 255};
  TTF_SetFontWrappedAlign(font, WrappedAlign(alignment));
  // Our own line breaks, so that Chinese punctuation and short last lines are placed well.
  std::string broken;
  // An empty line becomes a space, which also keeps broken non-empty after the first line, so the
  // next one gets its line break.
  for (const std::string& line : BreakLines(text, wrapWidth, Measure(font)))
    broken += (broken.empty() ? "" : "\n") + (line.empty() ? std::string(" ") : line);
  label.fill = ToTexture(_renderer, TTF_RenderUTF8_Blended_Wrapped(font, broken.c_str(), white, 0));
  if (label.fill) SDL_QueryTexture(label.fill, nullptr, nullptr, &label.width, &label.height);
  return label;
}

const TextRenderer::Label* TextRenderer::Get(const std::string& text, int pixelSize, int boxWidth,
                                             int boxHeight, engine::Text::Alignment alignment) {
  if (!_ready || text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
  // Holds the size asked for, not the fitted one, so a hit skips the size search too.
  Key key{text, pixelSize, boxWidth, boxHeight, static_cast<int>(alignment)};
  auto it = _labels.find(key);
  if (it == _labels.end()) {
    // Checked before the work, so the label that crosses the budget is still finished. With 5 ms
    // and labels of 3 ms each, two are made and the third waits for a later frame.
    if (_renderedThisFrame >= AlwaysPerFrame && static_cast<double>(_spentTicks) >= _budgetTicks)
      return nullptr;
    uint64_t start = SDL_GetPerformanceCounter();
    int size = FitSize(text, pixelSize, boxWidth, boxHeight);
    Label label = Render(text, size, std::max(boxWidth, 0), alignment);
    _spentTicks += SDL_GetPerformanceCounter() - start;
    ++_renderedThisFrame;
    if (!label.fill) return nullptr;
    it = _labels.emplace(std::move(key), Entry{label, _frame}).first;
  }
  it->second.lastUsed = _frame;
  // Map entries do not move when others are added, so the pointer holds until EndFrame drops this
  // label.
  return &it->second.label;
}

void TextRenderer::EndFrame() {
  ++_frame;
  for (auto it = _labels.begin(); it != _labels.end();) {
    // A label last used in frame 0 goes when the counter reaches 121, after 120 full frames
    // without a request.
    if (_frame - it->second.lastUsed > KeepFrames) {
      if (it->second.label.fill) SDL_DestroyTexture(it->second.label.fill);
      it = _labels.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace zorvik::app
