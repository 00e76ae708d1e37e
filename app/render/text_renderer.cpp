#include "app/render/text_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace zorvik::app {

namespace {
constexpr int64_t KeepFrames = 120;
constexpr int MinPixelSize = 6;
constexpr int MaxPixelSize = 400;

// Always this many new labels a frame, whatever the budget: every text gets drawn soon.
constexpr int AlwaysPerFrame = 2;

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
  _initialized = true;
  _ready = Font(28) != nullptr;
  if (!_ready)
    engine::Log::Error("texts cannot be drawn: the font " + fontFile.string() + " does not open");
}

TextRenderer::~TextRenderer() {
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
  int lineBreaks = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  for (int size = pixelSize; size >= std::max(MinPixelSize, pixelSize * 6 / 10);
       size = std::min(size - 1, size * 94 / 100)) {
    TTF_Font* font = Font(size);
    if (!font) return pixelSize;
    int widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      std::string line =
          text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      int w = 0;
      int h = 0;
      if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
        widest = std::max(widest, w);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    int lines = (widest + boxWidth - 1) / std::max(boxWidth, 1) + lineBreaks;
    int height = std::max(lines, 1) * TTF_FontLineSkip(font);
    if (boxHeight <= 0 || height <= boxHeight * 1.1 || (widest <= boxWidth && lineBreaks == 0))
      return size;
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
  label.fill = ToTexture(_renderer, TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                   static_cast<Uint32>(wrapWidth)));
  if (label.fill) SDL_QueryTexture(label.fill, nullptr, nullptr, &label.width, &label.height);
  return label;
}

const TextRenderer::Label* TextRenderer::Get(const std::string& text, int pixelSize, int boxWidth,
                                             int boxHeight, engine::Text::Alignment alignment) {
  if (!_ready || text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, MinPixelSize, MaxPixelSize);
  Key key{text, pixelSize, boxWidth, boxHeight, static_cast<int>(alignment)};
  auto it = _labels.find(key);
  if (it == _labels.end()) {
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
  return &it->second.label;
}

void TextRenderer::EndFrame() {
  ++_frame;
  for (auto it = _labels.begin(); it != _labels.end();) {
    if (_frame - it->second.lastUsed > KeepFrames) {
      if (it->second.label.fill) SDL_DestroyTexture(it->second.label.fill);
      it = _labels.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace zorvik::app
