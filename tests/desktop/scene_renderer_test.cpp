/*
 * Draws small scenes with the real scene renderer into a picture in memory and checks colours at
 * chosen points. A test builds panels under a canvas, calls Draw and reads pixels back with At.
 * The thresholds are loose: they tell one strong colour from another, not exact shades. Sizes and
 * positions are in canvas units, with y up.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "app/render/font_locator.h"
#include "app/render/scene_renderer.h"
#include "app/render/text_renderer.h"
#include "engine/core/engine.h"
#include "engine/sprites/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

using namespace zorvik;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

struct Pixel {
  int r, g, b;
};

// The renderer drawing into a picture in memory, at a 360 x 640 screen (half the reference
// canvas, so one canvas unit is half a pixel).
class SceneRendererTest : public ::testing::Test {
 protected:
  static constexpr int Width = 360;
  static constexpr int Height = 640;

  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    engine.ScreenWidth = Width;
    engine.ScreenHeight = Height;
    canvas = MakeCanvas("Canvas", 0);
  }
  // Order matters: the scene and text renderers were built on sdl and must go before it, and the
  // surface goes last because sdl draws into it.
  void TearDown() override {
    renderer.reset();
    text.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }

  GameObject* MakeCanvas(const std::string& name, int order) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<engine::Canvas>()->SortingOrder = order;
    return root;
  }
  engine::Image* Panel(GameObject* parent, const std::string& name, Vec2 size, Vec3 position,
                       Color color) {
    GameObject* object = GameObject::Create(name, parent);
    object->Size = size;
    object->LocalPosition = position;
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
  }
  // Draws twice: pictures too big for one frame's painting budget are ready by the second.
  void Draw() {
    // Made at the first Draw so that a test can create its text renderer before it; one made later
    // would not be passed on.
    if (!renderer) renderer = std::make_unique<app::SceneRenderer>(sdl, text.get());
    engine.Step(1.0 / 60);
    renderer->Draw(engine);
    renderer->Draw(engine);
  }
  // The pixel at canvas units from the screen centre (y up).
  Pixel At(float x, float y) const {
    // Halves the units and flips y: At(100, 300) reads column 180 + 50 = 230 and row 320 - 150 =
    // 170. ABGR8888 names the bits of a 32-bit value, so on a little-endian machine the bytes lie
    // as red, green, blue, alpha.
    int px = static_cast<int>(Width / 2 + x / 2);
    int py = static_cast<int>(Height / 2 - y / 2);
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + py * surface->pitch;
    return {row[px * 4], row[px * 4 + 1], row[px * 4 + 2]};
  }

  engine::Engine engine;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<app::TextRenderer> text;
  std::unique_ptr<app::SceneRenderer> renderer;
  GameObject* canvas = nullptr;
};

TEST_F(SceneRendererTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
  // Red covers x from -250 to 50 and blue from -50 to 250, so both cover the centre, where the
  // later sibling must win.
  Panel(canvas, "red", {300, 300}, {-100, 0, 0}, {1, 0, 0, 1});
  engine::Image* blue = Panel(canvas, "blue", {300, 300}, {100, 0, 0}, {0, 0, 1, 1});
  GameObject* top = MakeCanvas("Top", 5);
  // Made before the green panel's canvas exists in the list, but sorted above it.
  GameObject* low = MakeCanvas("Low", -1);
  Panel(top, "yellow", {100, 100}, {0, 300, 0}, {1, 1, 0, 1});
  Panel(low, "green", {100, 100}, {0, 300, 0}, {0, 1, 0, 1});
  Draw();
  Pixel overlap = At(0, 0);
  EXPECT_LT(overlap.r, 60);
  EXPECT_GT(overlap.b, 180);
  // Yellow and green share one place; sorting orders 5 and -1 decide, though Low was created after
  // Top.
  Pixel stacked = At(0, 300);
  EXPECT_GT(stacked.r, 180);
  EXPECT_GT(stacked.g, 180);
  EXPECT_LT(stacked.b, 60);

  blue->Owner()->SetAsFirstSibling();
  Draw();
  EXPECT_GT(At(0, 0).r, 180);
}

TEST_F(SceneRendererTest, HiddenObjectsAndTheirChildrenAreNotDrawn) {
  engine::Image* parent = Panel(canvas, "parent", {200, 200}, {}, {1, 0, 0, 1});
  Panel(parent->Owner(), "child", {100, 100}, {0, 0, 0}, {0, 1, 0, 1});
  Draw();
  EXPECT_GT(At(0, 0).g, 180);
  parent->Owner()->SetActive(false);
  Draw();
  Pixel backdrop = At(0, 0);
  EXPECT_LT(backdrop.g, 100);
  EXPECT_LT(backdrop.r, 100);
}

TEST_F(SceneRendererTest, AFilledBarShowsOnlyItsFilledPart) {
  engine::Image* bar = Panel(canvas, "bar", {600, 60}, {}, {0, 1, 0, 1});
  bar->Type = engine::Image::ImageType::Filled;
  // Half of 600 units from the left: the fill ends at x = 0, between the two sampled points.
  bar->SetFillAmount(0.5f);
  // A square picture fills from the bottom.
  engine::Image* tank = Panel(canvas, "tank", {200, 200}, {0, -300, 0}, {0, 0, 1, 1});
  tank->Type = engine::Image::ImageType::Filled;
  // The tank spans y from -400 to -200, so a quarter fills it up to -350: -380 lies inside and
  // -260 above.
  tank->SetFillAmount(0.25f);
  Draw();
  EXPECT_GT(At(-200, 0).g, 180);
  EXPECT_LT(At(200, 0).g, 100);
  EXPECT_GT(At(0, -380).b, 180);
  EXPECT_LT(At(0, -260).b, 120);
}

TEST_F(SceneRendererTest, TheGreyMaterialDrawsSpritesInGrey) {
  auto atlas = engine::SpriteAtlas::Load("Atlas_UI");
  engine::Image* normal = Panel(canvas, "normal", {200, 230}, {-150, 0, 0}, Color::White());
  normal->SetSprite(atlas->GetSprite("ui_icon_hb_1"));
  engine::Image* grey = Panel(canvas, "grey", {200, 230}, {150, 0, 0}, Color::White());
  grey->SetSprite(atlas->GetSprite("ui_icon_hb_1"));
  grey->SetMaterial(&engine::Material::Gray());
  Draw();
  Pixel red = At(-150, -40);
  EXPECT_GT(red.r, red.g + 80) << "the red pocket is red";
  Pixel shade = At(150, -40);
  EXPECT_NEAR(shade.r, shade.g, 3);
  EXPECT_NEAR(shade.g, shade.b, 3);
}

TEST_F(SceneRendererTest, AScrollViewClipsItsContent) {
  GameObject* view = GameObject::Create("view", canvas);
  view->Size = {300, 200};
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  engine::Image* content = Panel(view, "content", {300, 800}, {}, {1, 0, 1, 1});
  // The view reaches from y = -100 to 100 and the content up to 400, so the point at 300 is inside
  // the content but outside the view.
  scroll->Content = content->Owner();
  Draw();
  EXPECT_GT(At(0, 0).r, 180);
  EXPECT_LT(At(0, 300).r, 100) << "the content beyond the view is cut off";
}

TEST_F(SceneRendererTest, LabelsDrawTheirText) {
  auto font = app::FontLocator::Find();
  if (!font) GTEST_SKIP() << "no font for Chinese texts is installed";
  text = std::make_unique<app::TextRenderer>(sdl, *font);
  ASSERT_TRUE(text->Ready());
  Panel(canvas, "back", {600, 200}, {}, {0, 0, 0, 1});
  GameObject* object = GameObject::Create("label", canvas);
  object->Size = {600, 200};
  auto* label = object->AddComponent<engine::Text>();
  label->FontSize = 80;
  label->SetText("合成英雄");
  Draw();
  // Samples 141 by 31 points, two pixels apart, over the black panel. Glyph shapes depend on the
  // font found, so bright points are counted rather than looked for at exact places.
  int lit = 0;
  for (int x = -280; x <= 280; x += 4)
    for (int y = -60; y <= 60; y += 4)
      if (At(static_cast<float>(x), static_cast<float>(y)).r > 200) ++lit;
  EXPECT_GT(lit, 40);
  label->SetText("");
  Draw();
  EXPECT_LT(At(0, 0).r, 60);
}

}  // namespace

TEST_F(SceneRendererTest, PicturesWithoutArtAreNamedButPanelsAreNot) {
  struct Case {
    const char* name;
    Vec2 size;
    const char* sprite;  // none: a plain image
    bool button;
    bool label;
    bool counted;
  };
  // A plain image counts when nothing explains its lack of a picture. A label on it, the size of a
  // full-screen shade or the thinness of a line excuses it; being a button without a label does
  // not, nor does a sprite whose art is missing.
  const Case cases[] = {
      {"blank", {80, 80}, nullptr, false, false, true},
      {"blankButton", {80, 80}, nullptr, true, false, true},
      {"labelledButton", {200, 80}, nullptr, true, true, false},
      {"panelUnderText", {300, 200}, nullptr, false, true, false},
      {"shade", {720, 1280}, nullptr, false, false, false},
      {"line", {260, 8}, nullptr, false, false, false},
      {"drawn", {96, 110}, "ui_icon_hb_1", false, false, false},
      {"standIn", {96, 96}, "ui_icon_not_drawn_yet", false, false, true},
  };
  for (const Case& c : cases) {
    engine::Image* image = Panel(canvas, c.name, c.size, {}, Color::White());
    // The sprite is built by hand, so a case can name one for which there is no art.
    if (c.sprite)
      image->SetSprite(
          std::make_shared<const engine::Sprite>(engine::Sprite{c.sprite, "Atlas_UI", c.size}));
    if (c.button) image->Owner()->AddComponent<engine::Button>()->TargetGraphic = image;
    if (c.label) {
      GameObject* label = GameObject::Create("Text", image->Owner());
      label->Size = c.size;
      label->AddComponent<engine::Text>()->SetText("领取");
    }
  }
  // The cases lie on one another at the centre, and the shade covers the whole canvas; those
  // beneath it must still be reported.
  Draw();
  for (const Case& c : cases)
    EXPECT_EQ(renderer->PicturesWithoutArt().count(std::string("Canvas/") + c.name),
              c.counted ? 1u : 0u)
        << c.name;
}

TEST_F(SceneRendererTest, ASliderFillShowsTheValueEvenWhenItWasLeftFull) {
  engine::Image* track = Panel(canvas, "track", {400, 40}, {}, {0, 0, 0, 1});
  auto* slider = track->Owner()->AddComponent<engine::Slider>();
  engine::Image* fill = Panel(track->Owner(), "fill", {400, 40}, {}, {1, 1, 1, 1});
  slider->FillRect = fill->Owner();
  for (float value : {0.0f, 0.5f}) {
    // The value is set first and the full size put back after it, so the drawing has to take the
    // width from the slider. At 0.5 the fill covers x from -200 to 0: -150 is lit and 150 shows
    // the black track. At 0 both are dark.
    slider->SetValueWithoutNotify(value);
    fill->Owner()->Size = {400, 40};  // as a layout leaves it
    fill->Owner()->LocalPosition = {};
    Draw();
    EXPECT_EQ(At(-150, 0).r > 200, value > 0) << "the filled part at " << value;
    EXPECT_LT(At(150, 0).r, 100) << "beyond the value at " << value;
  }
}
