// What drawing costs on the desktop: one frame of the main page (the battlefield, the grid, the
// buttons and labels of a fresh player's first minute) drawn by SDL's software renderer, the
// slowest renderer the window falls back to when there is no graphics driver, into a 540 x 960
// picture; painting one hero picture; and synthesizing one sound effect.
// Aims: the software frame within 33 ms, so even that fallback keeps 30 frames a second (the
// window's accelerated renderer keeps 60, as the frame statistics at exit show); one hero
// picture within the 6 ms painting budget of a frame; an effect within 10 ms of the worker.

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>

#include "app/art/art_library.h"
#include "app/audio/sound_library.h"
#include "app/render/font_locator.h"
#include "app/render/scene_renderer.h"
#include "app/render/text_renderer.h"
#include "engine/clock.h"
#include "engine/core/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/table_manager.h"
#include "game/scenes/scenes.h"

namespace {

using namespace zorvik;

void MainPageFrame(benchmark::State& state) {
  auto store = engine::SettingsStore::InMemory();
  engine::Prefs::Install(store.get());
  engine::Log::SetQuiet(true);
  engine::Clock::SetVirtual(engine::DateTime::FromParts(2026, 12, 23, 10, 0, 0));
  engine::Random::Seed(3);
  engine::Resources::SetContentRoot(ZORVIK_SOURCE_DIR "/content");
  {
    engine::Engine engine;
    engine.ScreenWidth = 540;
    engine.ScreenHeight = 960;
    RegisterScenes(engine.Scenes());
    engine.Scenes().Load("start");
    TableManager::Init();
    DataManager::Instance()->Init();
    engine.Scenes().Load("main");
    engine.RunSeconds(2);

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<app::TextRenderer> text;
    if (auto font = app::FontLocator::Find())
      text = std::make_unique<app::TextRenderer>(sdl, *font);
    {
      app::SceneRenderer renderer(sdl, text.get());
      // Every picture and label is made before the measured frames.
      for (int i = 0; i < 60; ++i) renderer.Draw(engine);
      for (auto _ : state) {
        engine.Step(1.0 / 60);
        renderer.Draw(engine);
      }
    }
    text.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    TableManager::allDics().clear();
  }
  engine::Clock::UseReal();
  engine::Prefs::Install(nullptr);
  engine::Log::SetQuiet(false);
}
BENCHMARK(MainPageFrame)->Unit(benchmark::kMillisecond);

void PaintHeroPicture(benchmark::State& state) {
  int level = 1;
  for (auto _ : state) {
    char name[16];
    std::snprintf(name, sizeof name, "hero_%02d", level);
    benchmark::DoNotOptimize(app::ArtLibrary::Sprite(name, 120, 120));
    level = level % 72 + 1;
  }
}
BENCHMARK(PaintHeroPicture)->Unit(benchmark::kMillisecond);

void SynthesizeEffect(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(app::SoundLibrary::Render("levelup"));
}
BENCHMARK(SynthesizeEffect)->Unit(benchmark::kMillisecond);

}  // namespace
