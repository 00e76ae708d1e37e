/*
 * Renders the game's pictures and sounds and saves them to disk. Write makes the folders, saves
 * the sprites of two atlases one by one, then composes and saves three overview sheets, and last
 * renders the sound clips if they are wanted. The sheet builders only return canvases, and SavePng
 * does the writing for sprites and sheets alike. The first failed save ends the export with its
 * reason in the error text, and files written before it stay.
 */
#include "app/art/art_export.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "app/art/art_library.h"
#include "app/art/enemy_art.h"
#include "app/art/hero_art.h"
#include "app/audio/sound_library.h"
#include "engine/audio/audio_clip.h"
#include "engine/sprites/sprite_atlas.h"

namespace zorvik::app {

namespace {
bool SavePng(const PixelCanvas& canvas, const std::filesystem::path& file, std::string& error) {
  std::vector<uint8_t> pixels = canvas.ToRgba8();
  // The surface borrows the bytes of `pixels` and does not copy them, so the vector must live
  // until the surface is freed. A row is four bytes per pixel with no padding.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), canvas.Width(), canvas.Height(), 32,
                                         canvas.Width() * 4, SDL_PIXELFORMAT_ABGR8888);
  // A surface that could not be made counts as a failed save. IMG_SavePNG returns 0 on success.
  bool saved = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (surface) SDL_FreeSurface(surface);
  if (!saved) error = file.string() + " cannot be written: " + IMG_GetError();
  return saved;
}

PixelCanvas Sheet(int width, int height) {
  PixelCanvas sheet(width, height);
  sheet.Fill(shapes::RoundRect(0, 0, static_cast<float>(width), static_cast<float>(height), 0),
             Rgba::Hex(0x2b3158));
  return sheet;
}

// A cell is 100 pixels with a 96 pixel portrait and a gap of 4. The last column starts at 1104 and
// ends at 1200, which leaves the same gap in the 1204 wide sheet. Series and role serve as
// zero-based indices, so they must stay within 0 to 11 and 0 to 5.
PixelCanvas HeroSheet() {
  constexpr int Cell = 100;
  constexpr int Size = 96;
  PixelCanvas sheet = Sheet(12 * Cell + 4, 6 * Cell + 4);
  for (int level = 1; level <= HeroArt::MaxLevel; ++level)
    sheet.Draw(HeroArt::Portrait(level, Size, Size), 4.0f + HeroArt::SeriesOf(level) * Cell,
               4.0f + HeroArt::RoleOf(level) * Cell, Size, Size);
  return sheet;
}

PixelCanvas EnemySheet() {
  const int kinds[] = {1, 2, 3, 4, 5, 6, 101, 102, 103};
  constexpr int Column = 170;
  constexpr int Row = 210;
  PixelCanvas sheet = Sheet(9 * Column, 3 * Row);
  for (int i = 0; i < 9; ++i) {
    bool boss = kinds[i] > 100;
    int width = boss ? 260 : 160;
    int height = boss ? 300 : 200;
    float scale = boss ? 0.66f : 1;
    // Centres the scaled frame in its column. An ordinary enemy is 160 wide and gets a margin of
    // 5, while a boss comes to 171.6 and sticks out 0.8 on either side.
    float left = i * Column + (Column - width * scale) / 2;
    // Read together with `frames` by row: two moments of "stand", then one of "sw". The 8 passed
    // below matches ArtLibrary::FrameCount for both.
    const char* animations[] = {"stand", "stand", "sw"};
    const int frames[] = {0, 2, 5};
    for (int row = 0; row < 3; ++row) {
      PixelCanvas frame = EnemyArt::Frame(kinds[i], animations[row], frames[row], 8, width, height);
      sheet.Draw(frame, left, row * Row + (Row - height * scale) / 2, width * scale,
                 height * scale);
    }
  }
  return sheet;
}

// Works in two rounds, because the sheet's height is known only once the pictures have been laid
// out in rows.
PixelCanvas InterfaceSheet() {
  auto atlas = engine::SpriteAtlas::Load("Atlas_UI");
  constexpr int Width = 1200;
  std::vector<std::pair<PixelCanvas, engine::Vec2>> pictures;
  for (const std::string& name : atlas->SpriteNames()) {
    auto sprite = atlas->GetSprite(name);
    // Backgrounds are shown small.
    float scale = std::min(1.0f, 260.0f / std::max(sprite->Size.x, sprite->Size.y));
    // A 720 by 1280 background is scaled by about 0.2 to 146.25 by 260. Sprites up to 260 keep
    // their size, as the scale is capped at 1.
    engine::Vec2 size{sprite->Size.x * scale, sprite->Size.y * scale};
    pictures.emplace_back(
        ArtLibrary::Sprite(name, static_cast<int>(size.x), static_cast<int>(size.y)), size);
  }
  // The next free place, and the height of the tallest picture in the current row.
  float x = 8, y = 8, row = 0;
  std::vector<std::pair<float, float>> places;
  for (auto& [picture, size] : pictures) {
    // A picture that would pass the right margin starts a new row below the tallest one so far. At
    // x 1000 a picture 200 wide would end at 1200, beyond 1192, so it wraps. None is wider than
    // 260, so one at the start of a row always fits.
    if (x + size.x > Width - 8) {
      x = 8;
      y += row + 8;
      row = 0;
    }
    places.emplace_back(x, y);
    x += size.x + 8;
    row = std::max(row, size.y);
  }
  PixelCanvas sheet = Sheet(Width, static_cast<int>(y + row + 8));
  for (size_t i = 0; i < pictures.size(); ++i)
    sheet.Draw(pictures[i].first, places[i].first, places[i].second, pictures[i].second.x,
               pictures[i].second.y);
  return sheet;
}
}  // namespace

bool ArtExport::Write(const std::filesystem::path& folder, bool sounds, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(folder / "sprites", made);
  if (sounds) std::filesystem::create_directories(folder / "sounds", made);
  if (made) {
    error = folder.string() + " cannot be made: " + made.message();
    return false;
  }
  // Both atlases share one folder, so a sprite name found in both ends up as the file of the later
  // atlas.
  for (const char* atlasName : {"Atlas_UI", "Atlas_Role"}) {
    auto atlas = engine::SpriteAtlas::Load(atlasName);
    for (const std::string& name : atlas->SpriteNames()) {
      auto sprite = atlas->GetSprite(name);
      PixelCanvas picture = ArtLibrary::Sprite(name, static_cast<int>(sprite->Size.x),
                                               static_cast<int>(sprite->Size.y));
      if (!SavePng(picture, folder / "sprites" / (name + ".png"), error)) return false;
    }
  }
  // The sheets are painted and saved one after another, and a failure skips those that follow.
  if (!SavePng(HeroSheet(), folder / "heroes.png", error) ||
      !SavePng(EnemySheet(), folder / "enemies.png", error) ||
      !SavePng(InterfaceSheet(), folder / "interface.png", error))
    return false;
  if (!sounds) return true;
  for (const auto& clip : engine::AudioClips::LoadLibrary()) {
    std::vector<uint8_t> wav = EncodeWav(SoundLibrary::Render(clip->Name).ToPcm16(), Synth::Rate);
    std::filesystem::path file = folder / "sounds" / (clip->Name + ".wav");
    // Binary mode keeps platforms that translate line ends from changing sample bytes.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    // A failed open also leaves the stream in a failed state, so it is reported here too.
    if (!out) {
      error = file.string() + " cannot be written";
      return false;
    }
  }
  return true;
}

}  // namespace zorvik::app
