#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/host/host_overlays.h"
#include "app/render/font_locator.h"
#include "app/render/scene_renderer.h"
#include "app/render/text_renderer.h"
#include "app/screenshot.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/records/e_reward_type.h"
#include "game/scenes/views.h"
#include "support/main_scene_fixture.h"

using namespace zorvik;

namespace {

// The parameters a view is opened with in the game; views not listed take none.
UIArgs SampleArgs(const std::string& view) {
  if (view == "ui_getmoney") return {int32_t{118}, EGetMoneyType::Task};
  if (view == "ui_reward") return {ERewardType::Money, int32_t{118}};
  if (view == "ui_adreward") return {ERewardType::Energy, int32_t{10}};
  if (view == "ui_tipsView") return {std::string("敌人突破了防线，闯关失败！")};
  return {};
}

// The main scene drawn by the desktop renderer into memory, as a player would see it.
// ZORVIK_VIEW_SHOTS=DIR keeps a picture of every screen there, for looking at them.
class ViewArtTest : public zorvik::testing::MainSceneTest {
 protected:
  static constexpr int Width = 540;
  static constexpr int Height = 960;

  void SetUp() override {
    MainSceneTest::SetUp();
    surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    engine.ScreenWidth = Width;
    engine.ScreenHeight = Height;
    constexpr double Unlimited = std::numeric_limits<double>::infinity();
    if (auto font = app::FontLocator::Find()) {
      text = std::make_unique<app::TextRenderer>(sdl, *font, Unlimited);
      if (!text->Ready()) text.reset();
    }
    renderer = std::make_unique<app::SceneRenderer>(sdl, text.get(), Unlimited);
  }
  void TearDown() override {
    renderer.reset();
    text.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    MainSceneTest::TearDown();
  }

  // Lets the game run for `seconds`, drawing every half second and the last frame, which is
  // kept on request. Every drawing paints all its pictures, so each is seen.
  void Show(double seconds, const std::string& shot) {
    int frames = static_cast<int>(seconds * 60);
    for (int frame = 1; frame <= frames; ++frame) {
      engine.Step(Frame);
      if (frame % 30 == 0 || frame == frames) renderer->Draw(engine);
    }
    const char* folder = std::getenv("ZORVIK_VIEW_SHOTS");
    if (folder && *folder)
      app::SaveScreenshot(sdl, std::filesystem::path(folder) / (shot + ".png"));
  }

  std::string WithoutArt() const {
    std::string names;
    for (const std::string& path : renderer->PicturesWithoutArt()) names += "\n  " + path;
    return names;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<app::TextRenderer> text;
  std::unique_ptr<app::SceneRenderer> renderer;
};

TEST_F(ViewArtTest, TheGuideAndEveryViewAreDrawnWithArtOfTheirOwn) {
  StartMain();
  Show(1, "guide_1");
  ASSERT_TRUE(Tap("GuideCanvas/Guide/BuyButton"));
  ASSERT_TRUE(Tap("GuideCanvas/Guide/BuyButton"));
  Show(1, "guide_3");
  Drag("GuideCanvas/Guide/MergeItem1", "GuideCanvas/Guide/MergeItem2");
  Show(1, "guide_4");

  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  ViewCatalog catalog = MainSceneViews();
  for (const auto& [view, build] : catalog.Entries()) {
    ui->ShowUI(view, SampleArgs(view));
    // Long enough for the buttons that show after a wait.
    Show(2.5, view);
    EXPECT_EQ(CurrentView(), view);
    ui->CloseUI();
    Show(0.2, "closed");
  }
  EXPECT_TRUE(renderer->PicturesWithoutArt().empty()) << "drawn without art:" << WithoutArt();
}

// What the desktop shows for the phone's adverts and login, each over the main page in turn.
TEST_F(ViewArtTest, TheDesktopAdvertsAndLoginAreDrawnWithArtOfTheirOwn) {
  StartMain();
  app::HostOverlays* overlays = app::HostOverlays::Create();
  ASSERT_NE(overlays, nullptr);
  const std::vector<std::pair<const char*, std::function<void()>>> shows = {
      {"BannerAd", [&] { overlays->SetBanner(true); }},
      {"FeedAd", [&] { overlays->SetFeed(true); }},
      {"Recommendations", [&] { overlays->ShowRecommendations(); }},
      {"WeChatLogin", [&] { overlays->AskWeChatLogin([](bool) {}); }},
      // Last of the cards: the banner and the feed card wait behind it.
      {"InterstitialAd", [&] { overlays->ShowInterstitial(); }},
      {"FullScreenAd", [&] { overlays->ShowFullScreen(3, [](bool) {}); }},
      {"VideoAd", [&] { overlays->ShowRewardedVideo(0, 3, [](bool) {}); }},
  };
  for (const auto& [name, show] : shows) {
    show();
    Show(0.5, std::string("host_") + name);
    EXPECT_TRUE(overlays->IsShowing(name)) << name;
  }
  EXPECT_TRUE(renderer->PicturesWithoutArt().empty()) << "drawn without art:" << WithoutArt();
}

}  // namespace
