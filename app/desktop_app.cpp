#include "app/desktop_app.h"

#include <SDL2/SDL.h>

#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "app/audio/mixer_backend.h"
#include "app/frame_pacer.h"
#include "app/frame_stats.h"
#include "app/host/desktop_host.h"
#include "app/play_script.h"
#include "app/render/font_locator.h"
#include "app/render/scene_renderer.h"
#include "app/render/text_renderer.h"
#include "app/screenshot.h"
#include "app/window.h"
#include "engine/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/host/host_messages.h"
#include "engine/input/pointer_input.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sprites/sprite_atlas.h"
#include "game/scenes/game_session.h"
#include "game/scenes/scenes.h"
#include "game/services/network/net_work.h"
#include "game/services/ui/scene_loader.h"
#include "launcher/local_server.h"

namespace zorvik::app {

namespace {

constexpr double MaxFrameSeconds = 0.1;

// The mouse (and a finger, which SDL turns into the mouse) as the game's single pointer.
class MouseInput {
 public:
  explicit MouseInput(const Window& window) : _window(window) {}

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        _down = true;
        engine::PointerInput::Press(_window.ToScreen(event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (_down) engine::PointerInput::Move(_window.ToScreen(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !_down) return;
        _down = false;
        engine::PointerInput::Release(_window.ToScreen(event.button.x, event.button.y));
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _down) {
          _down = false;
          engine::PointerInput::Cancel();
        }
        break;
      default:
        break;
    }
  }

 private:
  const Window& _window;
  bool _down = false;
};

// The script's pointer goes through the same SDL events as the real mouse.
class ScriptActions : public PlayScript::Actions {
 public:
  explicit ScriptActions(const Window& window) : _window(window) {}

  void Press(engine::Vec2 screen) override { Push(SDL_MOUSEBUTTONDOWN, screen); }
  void Move(engine::Vec2 screen) override { Push(SDL_MOUSEMOTION, screen); }
  void Release(engine::Vec2 screen) override { Push(SDL_MOUSEBUTTONUP, screen); }
  void BackKey() override {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = _window.Id();
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
  }
  void Screenshot(const std::filesystem::path& file) override { PendingScreenshot = file; }
  void Quit(int exitCode) override {
    ExitCode = exitCode;
    QuitRequested = true;
  }

  std::optional<std::filesystem::path> PendingScreenshot;
  bool QuitRequested = false;
  int ExitCode = 0;

 private:
  void Push(Uint32 type, engine::Vec2 screen) {
    SDL_Point at = _window.FromScreen(screen);
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = _window.Id();
      event.motion.x = at.x;
      event.motion.y = at.y;
      event.motion.state = SDL_BUTTON_LMASK;
    } else {
      event.button.windowID = _window.Id();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = at.x;
      event.button.y = at.y;
    }
    SDL_PushEvent(&event);
  }
  const Window& _window;
};

std::vector<engine::SpritePtr> AtlasSprites() {
  std::vector<engine::SpritePtr> sprites;
  for (const char* name : {"Atlas_UI", "Atlas_Role"}) {
    auto atlas = engine::SpriteAtlas::Load(name);
    for (const std::string& sprite : atlas->SpriteNames())
      sprites.push_back(atlas->GetSprite(sprite));
  }
  return sprites;
}

std::vector<std::string> ClipNames() {
  std::vector<std::string> names;
  for (const auto& clip : engine::AudioClips::LoadLibrary()) names.push_back(clip->Name);
  return names;
}

}  // namespace

int RunDesktop(const DesktopOptions& options) {
  std::optional<PlayScript> script;
  if (!options.Script.empty()) {
    std::string problem;
    script = PlayScript::Load(options.Script, problem);
    if (!script) {
      std::cerr << "zorvik play: the script " << problem << "\n";
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::create_directories(options.DataDir, error);
  if (error) {
    std::cerr << "zorvik play: the data folder " << options.DataDir
              << " cannot be made: " << error.message() << "\n";
    return 1;
  }
  SessionOptions sessionOptions;
  sessionOptions.dataDir = options.DataDir;
  sessionOptions.contentDir = options.ContentDir;
  // The game's objects live as long as `session`; what they use (sound, host, textures) is
  // made before the first scene loads and let go after the session ends.
  auto session = std::make_unique<GameSession>(sessionOptions);
  if (!session->Ready()) {
    std::cerr << "zorvik play: the saved records cannot be opened (see the log)\n";
    return 1;
  }

  // The local server starts before any thread of ours or of SDL's exists.
  std::unique_ptr<launcher::LocalServer> server;
  std::string serverUrl = options.ServerUrl;
  if (serverUrl.empty()) {
    launcher::LocalServer::Options serverOptions;
    serverOptions.Binary = launcher::LocalServer::BinaryBesideThisProgram();
    serverOptions.DataDir = options.DataDir;
    serverOptions.Content = engine::Resources::ContentRoot() / "Config";
    serverOptions.GameId = DesktopHost::GameId();
    server = launcher::LocalServer::Start(serverOptions);
    if (server) serverUrl = server->Url();
  }
  if (!serverUrl.empty() && serverUrl.back() != '/') serverUrl += '/';

  std::unique_ptr<Window> window = Window::Open({options.Width, options.Height, true, "Zorvik"});
  if (!window) {
    std::cerr << "zorvik play: no window can be opened (is there a display? --headless runs "
                 "without one)\n";
    return 1;
  }
  std::unique_ptr<TextRenderer> text;
  if (auto font = FontLocator::Find(options.Font)) {
    text = std::make_unique<TextRenderer>(window->Renderer(), *font);
    if (!text->Ready()) text.reset();
  } else {
    engine::Log::Error(std::string("no font for the texts: install ") + FontLocator::Family +
                       " or pass --font");
  }
  auto renderer = std::make_unique<SceneRenderer>(window->Renderer(), text.get());
  std::unique_ptr<MixerBackend> mixer = options.Mute ? nullptr : MixerBackend::Open(ClipNames());
  if (mixer) engine::Audio::Install(mixer.get());

  DesktopHost::Options hostOptions;
  hostOptions.DataDir = options.DataDir;
  hostOptions.ServerUrl = serverUrl;
  hostOptions.Receiver = ManagersObjectName;
  hostOptions.VideoSeconds = options.VideoSeconds;
  auto host = std::make_unique<DesktopHost>(hostOptions);
  engine::Host::Install(host.get());

  int exitCode = 0;
  {
    engine::Engine& engine = session->Engine();
    engine.ScreenWidth = window->Width();
    engine.ScreenHeight = window->Height();
    engine::Application::ClearQuitRequest();
    engine.Scenes().Load(SceneLoader::START);
    if (auto* network = NetWork::Instance()) network->Url = serverUrl;

    MouseInput mouse(*window);
    ScriptActions actions(*window);
    std::vector<engine::SpritePtr> sprites = AtlasSprites();
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    FramePacer pacer(window->VSync());
    FrameStats stats;
    bool running = true;
    while (running) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) running = false;
        if (event.type == SDL_KEYDOWN &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
          engine::HostMessages::Send(ManagersObjectName, "GameQuit");
        mouse.Handle(event);
      }
      uint64_t now = SDL_GetPerformanceCounter();
      double elapsed = static_cast<double>(now - last) / frequency;
      double delta = std::min(MaxFrameSeconds, elapsed);
      last = now;
      stats.Add(elapsed);
      if (script) script->Step(engine, actions, delta);

      engine.ScreenWidth = window->Width();
      engine.ScreenHeight = window->Height();
      engine.Step(delta);
      if (engine::Application::QuitRequested() || actions.QuitRequested) running = false;
      if (mixer) mixer->Pump();
      host->Flush();

      renderer->Draw(engine);
      if (actions.PendingScreenshot) {
        SaveScreenshot(window->Renderer(), *actions.PendingScreenshot);
        actions.PendingScreenshot.reset();
      }
      renderer->Prewarm(sprites);
      SDL_RenderPresent(window->Renderer());

      double clock = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
      double wait = pacer.Pace(clock, clock - static_cast<double>(now) / frequency,
                               1.0 / std::max(engine.TargetFrameRate, 1));
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    exitCode = actions.ExitCode;
    const std::set<std::string>& withoutArt = renderer->PicturesWithoutArt();
    std::string missing;
    for (const std::string& path : withoutArt) missing += (missing.empty() ? ": " : ", ") + path;
    engine::Log::Info("played " + stats.Summary() + "; " + std::to_string(withoutArt.size()) +
                      " pictures drawn without art" + missing);
  }
  // The game's objects go first: their players and overlays still reach the sound and host.
  session.reset();
  engine::Host::Install(nullptr);
  host.reset();
  engine::Audio::Install(nullptr);
  mixer.reset();
  renderer.reset();
  text.reset();
  window.reset();
  server.reset();
  SDL_Quit();
  return exitCode;
}

}  // namespace zorvik::app
