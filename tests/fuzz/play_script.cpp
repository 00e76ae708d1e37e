// A play script, read as `zorvik play --script` reads it, then run for a few seconds of game
// time against a headless session in the main scene, its window actions going nowhere.
#include <iostream>

#include "app/play_script.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/scenes/game_session.h"
#include "game/services/ui/scene_loader.h"
#include "tools/game_start.h"

using namespace zorvik;

namespace {

constexpr int kFramesPerInput = 180;
constexpr double kFrame = 1.0 / 60;

class NoWindow : public app::PlayScript::Actions {
 public:
  void Press(engine::Vec2) override {}
  void Move(engine::Vec2) override {}
  void Release(engine::Vec2) override {}
  void BackKey() override {}
  void Screenshot(const std::filesystem::path&) override {}
  void Quit(int) override { Quitted = true; }
  bool Quitted = false;
};

struct Session {
  GameSession Game{SessionOptions{}};

  Session() {
    engine::Log::SetQuiet(true);
    // A failed step says why on the standard error; the fuzzer's own reports do not go there.
    std::cerr.rdbuf(nullptr);
    engine::Clock::SetVirtual(engine::DateTime::FromParts(2026, 12, 23, 10, 0, 0));
    engine::Random::Seed(3);
    tools::LoadRecords(Game);
    SceneLoader::Instance()->Load();
    Game.Engine().Step(kFrame);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Session session;
  std::string error;
  auto script =
      app::PlayScript::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!script) return 0;
  NoWindow window;
  for (int frame = 0; frame < kFramesPerInput && !script->Finished() && !window.Quitted; ++frame) {
    script->Step(session.Game.Engine(), window, kFrame);
    session.Game.Engine().Step(kFrame);
  }
  return 0;
}
