/*
 * Chooses the painter for a picture from its name. Sprite tries heroes, enemies, the themed
 * painters and the backdrops in turn and ends at a generic picture, while HasOwnArt asks the same
 * sources without painting. SkeletonFrame cuts a skeleton's name down to its role and asks for an
 * animation frame, falling back to Sprite for other roles. EffectPicture stands apart and draws
 * from an enum value.
 */
#include "app/art/art_library.h"

#include <string>

#include "app/art/activity_art.h"
#include "app/art/backdrop_art.h"
#include "app/art/enemy_art.h"
#include "app/art/hero_art.h"
#include "app/art/icon_art.h"
#include "app/art/pen.h"
#include "app/art/progression_art.h"
#include "app/art/reward_art.h"
#include "app/art/scene_art.h"

namespace zorvik::app {

namespace {
constexpr std::string_view SkeletonSuffix = "_SkeletonData";

// Zero means "not a hero", so callers can test the result directly. The name must be "hero_" and
// exactly two digits: "hero_07" gives 7, while "hero_7", "hero_00" and levels above MaxLevel give
// 0.
int HeroLevelOf(std::string_view name) {
  if (name.size() != 7 || name.substr(0, 5) != "hero_") return 0;
  if (name[5] < '0' || name[5] > '9' || name[6] < '0' || name[6] > '9') return 0;
  int level = (name[5] - '0') * 10 + (name[6] - '0');
  return level >= 1 && level <= HeroArt::MaxLevel ? level : 0;
}
}  // namespace

PixelCanvas ArtLibrary::Sprite(std::string_view name, int width, int height) {
  if (int level = HeroLevelOf(name)) return HeroArt::Portrait(level, width, height);
  if (int kind = EnemyArt::KindOf(name)) return EnemyArt::Portrait(kind, width, height);
  // The painters return an empty optional for names they do not know, and the first one with a
  // picture wins. The move takes the canvas out of the optional without copying its pixels.
  if (auto icon = IconArt::Paint(name, width, height)) return std::move(*icon);
  if (auto icon = RewardArt::Paint(name, width, height)) return std::move(*icon);
  if (auto part = SceneArt::Paint(name, width, height)) return std::move(*part);
  if (auto picture = ProgressionArt::Paint(name, width, height)) return std::move(*picture);
  if (auto event = ActivityArt::Paint(name, width, height)) return std::move(*event);
  if (name == "ui_bg_main") return BackdropArt::Battlefield(width, height);
  if (name == "ui_bg_start") return BackdropArt::StartSky(width, height);
  if (name == "ui_forest_edge") return BackdropArt::ForestEdge(width, height);
  if (name == "ui_logo") return BackdropArt::Title(width, height);
  return IconArt::Generic(name, width, height);
}

// Must name the same sources as Sprite. A painter added there but not here would have its pictures
// reported as generic.
bool ArtLibrary::HasOwnArt(std::string_view name) {
  return HeroLevelOf(name) || EnemyArt::KindOf(name) || IconArt::Knows(name) ||
         RewardArt::Knows(name) || SceneArt::Knows(name) || ProgressionArt::Knows(name) ||
         ActivityArt::Knows(name) || name == "ui_bg_main" || name == "ui_bg_start" ||
         name == "ui_forest_edge" || name == "ui_logo";
}

std::string ArtLibrary::RoleOfSkeleton(std::string_view skeletonName) {
  // The length is compared first because the subtraction below it would wrap round for a shorter
  // name. A name that is nothing but the suffix stays as it is.
  if (skeletonName.size() > SkeletonSuffix.size() &&
      skeletonName.substr(skeletonName.size() - SkeletonSuffix.size()) == SkeletonSuffix)
    skeletonName.remove_suffix(SkeletonSuffix.size());
  return std::string(skeletonName);
}

// An animation without an entry here counts as a single still frame.
int ArtLibrary::FrameCount(std::string_view animation) {
  if (animation == "stand" || animation == "sw") return 8;
  if (animation == "attack") return 4;
  return 1;
}

PixelCanvas ArtLibrary::SkeletonFrame(std::string_view skeletonName, std::string_view animation,
                                      int frame, int width, int height) {
  std::string role = RoleOfSkeleton(skeletonName);
  int frames = FrameCount(animation);
  if (int level = HeroLevelOf(role))
    return HeroArt::Frame(level, animation, frame, frames, width, height);
  if (int kind = EnemyArt::KindOf(role))
    return EnemyArt::Frame(kind, animation, frame, frames, width, height);
  // Other roles have one still picture, the same for any animation and frame.
  return Sprite(role, width, height);
}

PixelCanvas ArtLibrary::EffectPicture(Effect effect, int size) {
  PixelCanvas canvas(size, size);
  Pen pen(canvas, 0, 0, size / 100.0f);
  // Spark, ring and glow are pure white and differ in shape and alpha, while the coin brings its
  // own colours.
  switch (effect) {
    case Effect::Spark:
      pen.Fill(pen.Circle(50, 50, 18), Rgba{1, 1, 1, 0.6f}, pen.L(22));
      pen.Fill(pen.Star(50, 50, 48, 9, 4), Rgba{1, 1, 1, 1}, pen.L(3));
      break;
    case Effect::Ring:
      pen.Fill(shapes::Stroke(pen.Circle(50, 50, 40), pen.L(8)), Rgba{1, 1, 1, 1}, pen.L(6));
      break;
    case Effect::Glow:
      // The alpha falls from 0.9 to 0 exactly at the disc's radius, so no rim shows.
      pen.Fill(pen.Circle(50, 50, 50),
               shaders::Radial(pen.P(50, 50), pen.L(50), Rgba{1, 1, 1, 0.9f}, Rgba{1, 1, 1, 0}));
      break;
    case Effect::Coin: {
      Rgba gold = Rgba::Hex(0xffc83d);
      pen.Sticker(pen.Circle(50, 50, 42), gold, 5);
      pen.Outline(pen.Circle(50, 50, 30), gold.Shade(-0.25f), 5);
      pen.Fill(pen.Star(50, 50, 18, 8, 5), gold.Shade(-0.35f));
      break;
    }
  }
  return canvas;
}

}  // namespace zorvik::app
