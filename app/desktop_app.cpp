#include "app/desktop_app.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/audio/mixer_backend.h"
#include "app/frame_pacer.h"
#include "app/frame_stats.h"
#include "app/host/desktop_host.h"
#include "app/play_script.h"
#include "app/render/font_locator.h"
#include "app/render/scene_renderer.h"
#include "app/render/text_renderer.h"
#include "app/screenshot.h"
#include "app/sdl_pointer.h"
#include "app/window.h"
#include "engine/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/clock.h"
#include "engine/host/host_messages.h"
#include "engine/http/http_client.h"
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
// A stepped run draws five frames a game second: the game still runs every frame, and the
// window shows every screen of a script many times over.
constexpr int StepsPerDrawing = 12;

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

bool IsBackKey(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN &&
         (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK);
}

// Works for differences and for absolute counter values, so Play can subtract the results from
// each other.
double Seconds(uint64_t counter) {
  return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Runs `action` when it goes, at its place in its owner's teardown.
class AtTeardown {
 public:
  explicit AtTeardown(std::function<void()> action) : _action(std::move(action)) {}
  ~AtTeardown() { _action(); }
  // A copy would run the action a second time.
  AtTeardown(const AtTeardown&) = delete;
  AtTeardown& operator=(const AtTeardown&) = delete;

 private:
  std::function<void()> _action;
};

// One run of the game in a window. Its members go in the reverse order of their declaration:
// the game's objects first (their players and overlays still reach the sound and the host),
// then the host, the sound, the drawing, the window, the local server, and SDL last.
class DesktopApp {
 public:
  explicit DesktopApp(const DesktopOptions& options) : _options(options) {}

  int Run();

 private:
  bool LoadScript();
  bool MakeDataDir();
  bool OpenSession();
  void StartServer();
  bool OpenWindow();
  void OpenDrawing();
  void OpenSound();
  void InstallHost();

  int Play();
  bool PollEvents(MouseInput& mouse);
  // Whether the game goes on after this frame.
  bool StepGame(engine::Engine& engine, ScriptActions& actions, double delta);
  void DrawFrame(engine::Engine& engine, ScriptActions& actions,
                 const std::vector<engine::SpritePtr>& sprites);
  void FitScreen(engine::Engine& engine) const;
  void ReportPlay(const FrameStats& stats) const;

  // Only a reference, so the caller's options must outlive the app.
  const DesktopOptions& _options;
  std::optional<PlayScript> _script;

  // Declared before everything that uses SDL, so that SDL_Quit runs after all of it is gone.
  AtTeardown _sdl{[] { SDL_Quit(); }};
  std::unique_ptr<launcher::LocalServer> _server;
  std::string _serverUrl;
  std::unique_ptr<Window> _window;
  std::unique_ptr<TextRenderer> _text;
  std::unique_ptr<SceneRenderer> _renderer;
  std::unique_ptr<MixerBackend> _mixer;
  // Declared after the mixer and so destroyed before it: the engine lets go of the raw pointer
  // while the mixer still exists. The host below follows the same pattern.
  AtTeardown _soundInstalled{[] { engine::Audio::Install(nullptr); }};
  std::unique_ptr<DesktopHost> _host;
  AtTeardown _hostInstalled{[] { engine::Host::Install(nullptr); }};
  // Created early in Run but declared last, because destruction follows declaration and not
  // creation.
  std::unique_ptr<GameSession> _session;
};

int DesktopApp::Run() {
  // The checks run from left to right and stop at the first failure; the data folder has to exist
  // before the session is given it.
  if (!LoadScript() || !MakeDataDir() || !OpenSession()) return 1;
  StartServer();
  if (!OpenWindow()) return 1;
  OpenDrawing();
  OpenSound();
  InstallHost();
  return Play();
}

// Playing without a script counts as success; the script then stays empty and StepGame skips it.
bool DesktopApp::LoadScript() {
  if (_options.Script.empty()) return true;
  std::string problem;
  _script = PlayScript::Load(_options.Script, problem);
  if (!_script) std::cerr << "zorvik play: the script " << problem << "\n";
  return _script.has_value();
}

bool DesktopApp::MakeDataDir() {
  std::error_code error;
  // The error_code overload reports failure without throwing, and a folder that already exists is
  // not an error.
  std::filesystem::create_directories(_options.DataDir, error);
  if (error)
    std::cerr << "zorvik play: the data folder " << _options.DataDir
              << " cannot be made: " << error.message() << "\n";
  return !error;
}

// The game's objects live as long as the session; what they use (sound, host, textures) is
// made before the first scene loads and let go after the session ends.
bool DesktopApp::OpenSession() {
  SessionOptions sessionOptions;
  sessionOptions.dataDir = _options.DataDir;
  sessionOptions.contentDir = _options.ContentDir;
  _session = std::make_unique<GameSession>(sessionOptions);
  if (!_session->Ready())
    std::cerr << "zorvik play: the saved records cannot be opened (see the log)\n";
  return _session->Ready();
}

// The local server starts before any thread of ours or of SDL's exists.
void DesktopApp::StartServer() {
  _serverUrl = _options.ServerUrl;
  if (_serverUrl.empty()) {
    launcher::LocalServer::Options serverOptions;
    serverOptions.Binary = launcher::LocalServer::BinaryBesideThisProgram();
    serverOptions.DataDir = _options.DataDir;
    serverOptions.Content = engine::Resources::ContentRoot() / "Config";
    serverOptions.GameId = DesktopHost::GameId();
    _server = launcher::LocalServer::Start(serverOptions);
    if (_server) _serverUrl = _server->Url();
  }
  // Gives the address exactly one closing slash if it had none; an empty address stays empty, so
  // it still reads as no server.
  if (!_serverUrl.empty() && _serverUrl.back() != '/') _serverUrl += '/';
}

bool DesktopApp::OpenWindow() {
  _window = Window::Open({_options.Width, _options.Height, !_options.Stepped, "Zorvik"});
  if (!_window)
    std::cerr << "zorvik play: no window can be opened (is there a display? --headless runs "
                 "without one)\n";
  return _window != nullptr;
}

// Stepped frames have no frame time to keep: each paints all it needs, so what a frame shows
// does not depend on how fast the machine is.
void DesktopApp::OpenDrawing() {
  constexpr double Unlimited = std::numeric_limits<double>::infinity();
  if (auto font = FontLocator::Find(_options.Font)) {
    _text = std::make_unique<TextRenderer>(
        _window->Renderer(), *font,
        _options.Stepped ? Unlimited : TextRenderer::DefaultBudgetMilliseconds);
    if (!_text->Ready()) _text.reset();
  } else {
    engine::Log::Error(std::string("no font for the texts: install ") + FontLocator::Family +
                       " or pass --font");
  }
  _renderer = std::make_unique<SceneRenderer>(
      _window->Renderer(), _text.get(),
      _options.Stepped ? Unlimited : ArtTextures::DefaultBudgetMilliseconds);
}

void DesktopApp::OpenSound() {
  // When muted, or when the mixer cannot open, the pointer stays null: nothing is installed and
  // StepGame has nothing to pump.
  if (!_options.Mute) _mixer = MixerBackend::Open(ClipNames());
  if (_mixer) engine::Audio::Install(_mixer.get());
}

// Runs after StartServer because the host is given the final server address.
void DesktopApp::InstallHost() {
  DesktopHost::Options hostOptions;
  hostOptions.DataDir = _options.DataDir;
  hostOptions.ServerUrl = _serverUrl;
  hostOptions.Receiver = ManagersObjectName;
  hostOptions.VideoSeconds = _options.VideoSeconds;
  _host = std::make_unique<DesktopHost>(hostOptions);
  engine::Host::Install(_host.get());
}

int DesktopApp::Play() {
  engine::Engine& engine = _session->Engine();
  FitScreen(engine);
  engine::Application::ClearQuitRequest();
  engine.Scenes().Load(SceneLoader::START);
  if (auto* network = NetWork::Instance()) network->Url = _serverUrl;

  MouseInput mouse(*_window);
  ScriptActions actions(*_window);
  std::vector<engine::SpritePtr> sprites = AtlasSprites();
  uint64_t last = SDL_GetPerformanceCounter();
  FramePacer pacer(_window->VSync());
  FrameStats stats;
  if (_options.Stepped && !engine::Clock::IsVirtual())
    engine::Clock::SetVirtual(engine::Clock::Now());
  bool running = true;
  while (running) {
    running = PollEvents(mouse);
    uint64_t now = SDL_GetPerformanceCounter();
    double elapsed = Seconds(now - last);
    last = now;
    stats.Add(elapsed);
    double period = 1.0 / std::max(engine.TargetFrameRate, 1);
    // A stepped frame waits for the web requests in flight, as `zorvik drive` does.
    if (_options.Stepped) engine::HttpClient::Settle(std::chrono::seconds(60));
    double delta = _options.Stepped ? period : std::min(MaxFrameSeconds, elapsed);
    if (!StepGame(engine, actions, delta)) running = false;
    if (_options.Stepped) {
      // Only some stepped frames are drawn, and every one a screenshot is taken of.
      if (engine.FrameCount() % StepsPerDrawing == 0 || actions.PendingScreenshot)
        DrawFrame(engine, actions, {});
      continue;
    }
    DrawFrame(engine, actions, sprites);

    double clock = Seconds(SDL_GetPerformanceCounter());
    double wait = pacer.Pace(clock, clock - Seconds(now), period);
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  ReportPlay(stats);
  return actions.ExitCode;
}

// Whether the window stays open.
bool DesktopApp::PollEvents(MouseInput& mouse) {
  bool open = true;
  SDL_Event event;
  // Empties the queue each frame, so input does not lag behind. The back key only sends the game a
  // message and leaves the window open.
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (IsBackKey(event)) engine::HostMessages::Send(ManagersObjectName, "GameQuit");
    mouse.Handle(event);
  }
  return open;
}

bool DesktopApp::StepGame(engine::Engine& engine, ScriptActions& actions, double delta) {
  // The script acts before the engine, so its actions count in this same step.
  if (_script) _script->Step(engine, actions, delta);
  // Repeated every frame so that the game follows a resized window.
  FitScreen(engine);
  engine.Step(delta);
  // Asked after the step, to catch a quit made during it; sound and host still get their turn in
  // that last frame.
  bool goOn = !engine::Application::QuitRequested() && !actions.QuitRequested;
  if (_mixer) _mixer->Pump();
  _host->Flush();
  return goOn;
}

void DesktopApp::DrawFrame(engine::Engine& engine, ScriptActions& actions,
                           const std::vector<engine::SpritePtr>& sprites) {
  _renderer->Draw(engine);
  // Taken between drawing and presenting, because SDL does not promise that the picture survives a
  // present. The reset makes one request give one screenshot.
  if (actions.PendingScreenshot) {
    SaveScreenshot(_window->Renderer(), *actions.PendingScreenshot);
    actions.PendingScreenshot.reset();
  }
  _renderer->Prewarm(sprites);
  SDL_RenderPresent(_window->Renderer());
}

void DesktopApp::FitScreen(engine::Engine& engine) const {
  engine.ScreenWidth = _window->Width();
  engine.ScreenHeight = _window->Height();
}

void DesktopApp::ReportPlay(const FrameStats& stats) const {
  const std::set<std::string>& withoutArt = _renderer->PicturesWithoutArt();
  std::string missing;
  // Two paths give ": a, b"; with none the text stays empty and the log line ends cleanly.
  for (const std::string& path : withoutArt) missing += (missing.empty() ? ": " : ", ") + path;
  engine::Log::Info("played " + stats.Summary() + "; " + std::to_string(withoutArt.size()) +
                    " pictures drawn without art" + missing);
}

}  // namespace

// The app is a local object, so its whole teardown is finished before the exit code reaches the
// caller.
int RunDesktop(const DesktopOptions& options) {
  DesktopApp app(options);
  return app.Run();
}

}  // namespace zorvik::app
