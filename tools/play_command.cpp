/*
 * Starts the game for a player, in a window or, with --headless, as a short check that prints what
 * was loaded. AddPlayCommand binds the options and its callback picks RunHeadless or RunWindow.
 * Both turn the shared start options into session options and seed the draws, but only RunHeadless
 * builds a GameSession here; RunWindow copies its settings into DesktopOptions and hands over to
 * RunDesktop. Both give 2 for options they refuse.
 */
#include <cstdint>
#include <cstdio>
#include <iostream>

#include "app/desktop_app.h"
#include "engine/random.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/ui/scene_loader.h"
#include "tools/commands.h"
#include "tools/game_start.h"

namespace zorvik::tools {

namespace {
struct PlayOptions {
  StartOptions start;
  std::string server;
  bool headless = false;
  std::string font;
  std::string script;
  std::string size;
  double videoSeconds = 5;
  bool mute = false;
  bool stepped = false;
  int64_t seed = -1;  // below zero: unpredictable draws
};

void SeedDraws(const PlayOptions& options) {
  // The check on --seed keeps a given value between 0 and UINT32_MAX, so the cast loses nothing.
  // The default of -1 was not given by the user and skips that check.
  if (options.seed >= 0) engine::Random::Seed(static_cast<uint32_t>(options.seed));
}

// Without a window: loads the records, enters the game, runs a second and reports.
int RunHeadless(const PlayOptions& options) {
  // Seeding comes before the session is built, so draws made while loading repeat as well. Of the
  // options, only the start folders and the seed matter in this mode.
  SeedDraws(options);
  auto sessionOptions = ToSessionOptions(options.start, "play");
  if (!sessionOptions) return 2;
  GameSession session(*sessionOptions);
  if (!LoadRecords(session)) return 1;
  std::cout << "tables loaded: " << TableManager::allDics().size() << "\n";
  // Not null here: LoadRecords returns true only when the player record exists.
  const PlayerData& player = *DataManager::Instance()->PlayerData();
  std::cout << "player " << player.NickName << " (" << player.Id << "): level "
            << player.PlayerLevel << ", hero level " << player.Level << ", game level "
            << player.GameLevel << ", energy " << player.Energy << ", money " << player.Money
            << (player.IsNewPlayer ? ", new player" : "") << "\n";
  SceneLoader::Instance()->Load();
  // A second of game time runs before the active scene is read, so the name printed is the one the
  // game has reached by then.
  session.Engine().RunSeconds(1.0);
  std::cout << "entered scene '" << session.Engine().Scenes().Active().Name() << "'\n";
  return 0;
}

int RunWindow(const PlayOptions& options) {
  app::DesktopOptions desktop;
  auto started = ToSessionOptions(options.start, "play");
  if (!started) return 2;
  const SessionOptions& session = *started;
  desktop.DataDir = session.dataDir;
  desktop.ContentDir = session.contentDir;
  desktop.ServerUrl = options.server;
  desktop.Font = options.font;
  desktop.Script = options.script;
  desktop.VideoSeconds = options.videoSeconds;
  desktop.Mute = options.mute;
  desktop.Stepped = options.stepped;
  // Checked before RunDesktop, so a wrong combination ends with a message and no window.
  if (options.stepped && options.script.empty()) {
    std::cerr << "zorvik play: --stepped plays a script (--script FILE)\n";
    return 2;
  }
  // Without --size the width and height keep the defaults of DesktopOptions. The count of numbers
  // read is tested first, so the size limits are applied only when both were read: "540x960" gives
  // 540 and 960, "540" fills one number and is refused, and "99x200" is refused for its width.
  if (!options.size.empty() &&
      (std::sscanf(options.size.c_str(), "%dx%d", &desktop.Width, &desktop.Height) != 2 ||
       desktop.Width < 100 || desktop.Height < 100)) {
    std::cerr << "zorvik play: --size must be WIDTHxHEIGHT, e.g. 540x960\n";
    return 2;
  }
  SeedDraws(options);
  return app::RunDesktop(desktop);
}
}  // namespace

void AddPlayCommand(CLI::App& app, int& exitCode) {
  auto* play = app.add_subcommand("play", "Play the game");
  auto options = std::make_shared<PlayOptions>();
  AddStartOptions(*play, options->start);
  play->add_option("--server", options->server, "Game server address (default: a local server)");
  play->add_flag("--headless", options->headless, "Run without a window");
  play->add_option("--font", options->font,
                   "Font file for the texts (default: WenQuanYi Micro Hei)");
  play->add_option("--script", options->script,
                   "Play a script of commands (see app/play_script.h)");
  play->add_option("--size", options->size, "Window size WIDTHxHEIGHT (default: fit the display)");
  play->add_option("--video-seconds", options->videoSeconds, "Length of a rewarded video")
      ->check(CLI::Range(0.5, 60.0));
  play->add_flag("--mute", options->mute, "No sound");
  play->add_flag("--stepped", options->stepped,
                 "Frames advance game time by a fixed step, drawn as fast as the machine can, "
                 "with a virtual clock (for scripts)");
  play->add_option("--seed", options->seed,
                   "Seed of the game's random source, so the draws of a run repeat")
      ->check(CLI::Range(int64_t{0}, int64_t{UINT32_MAX}));
  play->callback([options, &exitCode] {
    exitCode = options->headless ? RunHeadless(*options) : RunWindow(*options);
  });
}

}  // namespace zorvik::tools
