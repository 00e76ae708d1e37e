/*
 * Paints pictures with ArtLibrary and judges them by their pixels, without stored reference
 * images. Measure reduces a canvas to its share of solid pixels and its number of colours, which
 * is enough to tell a drawn picture from an empty or flat one. Other tests compare complete pixel
 * buffers to see whether two pictures are equal or different. Names and sizes come from the sprite
 * atlases and skeleton data where the art has to match them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "app/art/art_library.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/sprites/sprite_atlas.h"

using zorvik::app::ArtLibrary;
using zorvik::app::PixelCanvas;

namespace {

struct Coverage {
  double opaque = 0;  // share of pixels that are mostly opaque
  size_t colors = 0;  // distinct colours among them
};

Coverage Measure(const PixelCanvas& canvas) {
  auto bytes = canvas.ToRgba8();
  std::set<uint32_t> colors;
  size_t opaque = 0;
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    // Soft edges and faint shadows, with an alpha below 200 of 255, count neither as covered area
    // nor as colours.
    if (bytes[i + 3] < 200) continue;
    ++opaque;
    // Each channel is cut to its upper 5 bits before packing, so close shades merge: 200 and 207
    // both become 25. A slight gradient therefore does not pass for a rich picture.
    colors.insert((bytes[i] >> 3) << 10 | (bytes[i + 1] >> 3) << 5 | (bytes[i + 2] >> 3));
  }
  return {static_cast<double>(opaque) / (bytes.size() / 4), colors.size()};
}

TEST(ArtLibraryTest, EverySpriteOfBothAtlasesHasArtOfItsOwn) {
  for (const char* atlasName : {"Atlas_UI", "Atlas_Role"}) {
    auto atlas = zorvik::engine::SpriteAtlas::Load(atlasName);
    ASSERT_GT(atlas->SpriteCount(), 0) << atlasName;
    for (const std::string& name : atlas->SpriteNames()) {
      auto sprite = atlas->GetSprite(name);
      int width = static_cast<int>(sprite->Size.x);
      int height = static_cast<int>(sprite->Size.y);
      EXPECT_TRUE(ArtLibrary::HasOwnArt(name)) << name << " would be drawn as a stand-in";
      PixelCanvas picture = ArtLibrary::Sprite(name, width, height);
      EXPECT_EQ(picture.Width(), width) << name;
      EXPECT_EQ(picture.Height(), height) << name;
      Coverage coverage = Measure(picture);
      EXPECT_GT(coverage.opaque, 0.12) << name << " is nearly empty";
      EXPECT_GT(coverage.colors, 6u) << name << " is flat";
    }
  }
}

TEST(ArtLibraryTest, EveryHeroLevelLooksDifferent) {
  std::set<std::vector<uint8_t>> portraits;
  for (int level = 1; level <= 72; ++level) {
    char name[16];
    std::snprintf(name, sizeof name, "hero_%02d", level);
    // The set holds complete pixel buffers. Two levels with the same portrait fall into one entry
    // and bring the final count below 72.
    portraits.insert(ArtLibrary::Sprite(name, 60, 60).ToRgba8());
  }
  EXPECT_EQ(portraits.size(), 72u);
}

// Painting must depend on the arguments alone. A random or time-based detail would make a picture
// change between two calls and would make the comparisons of frames in these tests meaningless.
TEST(ArtLibraryTest, TheSamePictureIsPaintedTheSameEveryTime) {
  EXPECT_EQ(ArtLibrary::Sprite("hero_37", 120, 120).ToRgba8(),
            ArtLibrary::Sprite("hero_37", 120, 120).ToRgba8());
  EXPECT_EQ(ArtLibrary::SkeletonFrame("boss_2_SkeletonData", "sw", 3, 130, 150).ToRgba8(),
            ArtLibrary::SkeletonFrame("boss_2_SkeletonData", "sw", 3, 130, 150).ToRgba8());
}

TEST(ArtLibraryTest, SkeletonStandInsMoveThroughTheirFrames) {
  for (const char* skeleton :
       {"Spine/enemy/enemy_1/enemy_1_SkeletonData", "Spine/enemy/boss_3/boss_3_SkeletonData",
        "Spine/hero/hero_20/hero_20_SkeletonData"}) {
    auto data = zorvik::engine::SkeletonData::Load(skeleton);
    ASSERT_TRUE(data) << skeleton;
    int width = static_cast<int>(data->Size.x);
    int height = static_cast<int>(data->Size.y);
    for (const auto& animation : data->Animations) {
      int frames = ArtLibrary::FrameCount(animation.Name);
      ASSERT_GT(frames, 1) << skeleton << " " << animation.Name;
      auto first = ArtLibrary::SkeletonFrame(data->Name, animation.Name, 0, width, height);
      // A quarter of the way in, a walk has a foot up and a shot is at its height.
      auto later = ArtLibrary::SkeletonFrame(data->Name, animation.Name, std::max(1, frames / 4),
                                             width, height);
      EXPECT_NE(first.ToRgba8(), later.ToRgba8())
          << data->Name << " " << animation.Name << " stands still";
      EXPECT_GT(Measure(first).opaque, 0.05) << data->Name << " " << animation.Name;
    }
  }
  // A fallen enemy fades away.
  auto standing = ArtLibrary::SkeletonFrame("enemy_4_SkeletonData", "sw", 0, 160, 200);
  auto fallen = ArtLibrary::SkeletonFrame("enemy_4_SkeletonData", "sw", 7, 160, 200);
  // Fading lowers the alpha, and pixels below the limit in Measure drop out of the share, so frame
  // 7 must keep less than half of the solid area of frame 0.
  EXPECT_LT(Measure(fallen).opaque, Measure(standing).opaque / 2);
}

TEST(ArtLibraryTest, UnknownNamesGetAFriendlyStandIn) {
  EXPECT_FALSE(ArtLibrary::HasOwnArt("ui_icon_not_drawn_yet"));
  Coverage badge = Measure(ArtLibrary::Sprite("ui_icon_not_drawn_yet", 96, 96));
  EXPECT_GT(badge.opaque, 0.4);
  EXPECT_GT(badge.colors, 12u);
  EXPECT_GT(Measure(ArtLibrary::Sprite("ui_btn_not_drawn_yet", 180, 72)).opaque, 0.6);
}

}  // namespace
