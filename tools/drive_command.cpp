/*
 * Runs the game headless as a conversation over stdin and stdout: one JSON command per line in,
 * the driver's JSON answer out. AddDriveCommand fills a DriveOptions while the command line is
 * parsed, and its callback passes that to RunDrive. RunDrive sets clock and seed first, then
 * builds the session and driver, picks a server or none, steps one frame and prints a ready line
 * before reading commands. It gives 2 for a bad clock or content folder, 1 when startup fails and
 * 0 after a normal end.
 */
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/http/http_client.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "game/rules/records/data_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/network/net_work.h"
#include "game/services/ui/scene_loader.h"
#include "launcher/local_server.h"
#include "tools/commands.h"
#include "tools/drive/driver.h"
#include "tools/game_start.h"

namespace zorvik::tools {

using launcher::LocalServer;

namespace {
struct DriveOptions {
  StartOptions start;
  std::string server;
  bool noServer = false;
  std::string clock;
  // Below zero means not given, for the seed and for the audit flag: RunDrive then leaves both
  // alone.
  int64_t seed = -1;
  int audit = -1;
  bool verbose = false;
};

int RunDrive(const DriveOptions& options) {
  engine::Log::SetQuiet(!options.verbose);
  // Set before the session exists, so whatever the session and the records read from the clock is
  // already the virtual time.
  if (!options.clock.empty() && !StartClockAt(options.clock, "drive")) return 2;
  if (options.seed >= 0) engine::Random::Seed(static_cast<uint32_t>(options.seed));

  SessionOptions session;
  // An empty folder is passed on as it is, not replaced by the default one as ToSessionOptions
  // would do: records then live in memory.
  if (!options.start.dataDir.empty()) session.dataDir = options.start.dataDir;
  if (!options.start.contentDir.empty()) {
    auto content = PlayedContentFolder(options.start.contentDir, "drive");
    if (!content) return 2;
    session.contentDir = *content;
  }
  GameSession game(session);
  Driver driver(game);
  if (!game.Ready()) return 1;

  std::unique_ptr<LocalServer> localServer;
  std::filesystem::path scratch;  // the local server's store when the records live in memory
  // Holds a reference, so it sees the path assigned further down, and it cleans up on every return
  // from here on. An empty path means no folder was made.
  struct RemoveScratch {
    std::filesystem::path& path;
    ~RemoveScratch() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
  } removeScratch{scratch};
  std::string serverUrl = options.server;
  // --no-server wins over --server: with both given, the address is not used and the ready line
  // reports null.
  if (!options.noServer && serverUrl.empty()) {
    // The server needs a folder even when the session has none. The process id in its name keeps
    // runs at the same time apart.
    if (session.dataDir.empty())
      scratch =
          std::filesystem::temp_directory_path() / ("zorvik-drive-" + std::to_string(getpid()));
    localServer = StartLocalServer(scratch.empty() ? session.dataDir : scratch);
    if (!localServer) return 1;
    serverUrl = localServer->Url();
  }
  if (options.audit >= 0) {
    engine::Prefs::SetInt(DataManager::InAuditKey, options.audit);
    driver.Host().SetAnswer("checkAudit", true);
  }

  if (options.noServer) {
    // No server to connect to: the session starts in the main scene with the records loaded.
    if (!LoadRecords(game)) return 1;
    if (options.audit >= 0) SDKManager::Instance()->SetInAudit(options.audit == 1);
    SceneLoader::Instance()->Load();
  } else {
    if (!serverUrl.ends_with("/")) serverUrl += "/";
    driver.UseServer(serverUrl);
    game.Engine().Scenes().Load(SceneLoader::START);
  }
  driver.StepFrame();

  std::cout << engine::DumpJson(
                   {{"ok", true},
                    {"ready", true},
                    {"scene", game.Engine().Scenes().Active().Name()},
                    {"server", options.noServer ? engine::Json() : engine::Json(serverUrl)}})
            << std::endl;
  std::string line;
  // The flag is tested before reading, so a quit ends the loop without waiting for another line.
  // End of input ends it too.
  while (!driver.QuitRequested() && std::getline(std::cin, line)) {
    // A blank line gets no answer, so a script must not wait for one.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::cout << driver.Handle(line) << std::endl;
    if (engine::Application::QuitRequested()) {
      // The game itself asked to end (the quit view): say so, then stop like a quit command.
      std::cout << engine::DumpJson({{"ok", true}, {"quit", true}}) << std::endl;
      break;
    }
  }
  engine::HttpClient::CloseIdleConnections();
  return 0;
}
}  // namespace

void AddDriveCommand(CLI::App& app, int& exitCode) {
  auto* drive = app.add_subcommand("drive", "Run the game headless, one JSON command per line");
  auto options = std::make_shared<DriveOptions>();
  AddStartOptions(*drive, options->start);
  drive->add_option("--server", options->server, "Game server address (default: a local server)");
  drive->add_flag("--no-server", options->noServer,
                  "No game server: start in the main scene with the records loaded");
  drive->add_option("--clock", options->clock, "Start a virtual clock at \"yyyy-MM-dd HH:mm:ss\"");
  drive->add_option("--seed", options->seed, "Seed of the game's random source");
  drive->add_option("--audit", options->audit, "The review flag the game starts with (1 on, 0 off)")
      ->check(CLI::IsMember({0, 1}));
  drive->add_flag("--verbose", options->verbose, "Log to stderr as well");
  // The callback runs during parsing, after this function has returned: the shared pointer keeps
  // the options alive, and exitCode must outlive the parse.
  drive->callback([options, &exitCode] { exitCode = RunDrive(*options); });
}

}  // namespace zorvik::tools
