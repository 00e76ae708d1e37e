/*
 * Prints one saved record as JSON on stdout, either the player's or the device-wide one.
 * AddSaveCommand registers `save dump`, and Dump opens the session, loads the tables and takes the
 * record either from storage or, with --as-launched, from the game after its launch rules have
 * run. Messages go to stderr, so stdout carries nothing from Dump but the record.
 */
#include <iostream>
#include <optional>

#include "engine/json.h"
#include "engine/settings_store.h"
#include "game/rules/records/data_manager.h"
#include "tools/commands.h"
#include "tools/game_start.h"

namespace zorvik::tools {

namespace {

struct DumpOptions {
  StartOptions start;
  bool publicRecord = false;
  bool asLaunched = false;
  std::string clock;
};

// Prints a record: as stored, or as the game holds it after its launch rules. A record stored
// before is never written; one that is absent is created and stored, as a first launch does.
int Dump(const DumpOptions& options) {
  if (!options.clock.empty() && !StartClockAt(options.clock, "save dump")) return 2;
  auto sessionOptions = ToSessionOptions(options.start, "save dump");
  if (!sessionOptions) return 2;
  GameSession session(*sessionOptions);
  // LoadTables and not LoadRecords, which would run Init before the stored records are protected.
  if (!LoadTables(session)) return 1;
  auto* data = DataManager::Instance();
  // Must come before Init, whose launch rules change the records: this is what keeps a stored one
  // from being overwritten.
  data->KeepStoredRecords();
  std::string_view key = options.publicRecord ? DataManager::PublicKey : DataManager::PlayerKey;
  // Init runs for two reasons: the launched state was asked for, or the chosen key is absent and
  // has to be created so that there is something to read below.
  if (options.asLaunched || !engine::Prefs::HasKey(key)) data->Init();

  std::optional<std::string> json;
  if (options.asLaunched) {
    json = options.publicRecord ? engine::ToJson(*data->PublicData())
                                : engine::ToJson(*data->PlayerData());
  } else if (options.publicRecord) {
    if (auto stored = data->StoredPublicData()) json = engine::ToJson(*stored);
  } else if (auto stored = data->StoredPlayerData()) {
    json = engine::ToJson(*stored);
  }
  // Still empty only on the stored path, when the record is there but could not be read. It gets
  // an error and not a fresh record.
  if (!json) {
    std::cerr << "zorvik save dump: the stored record " << key
              << " is unreadable (see the log above); it is left as it is\n";
    return 1;
  }
  std::cout << *json << "\n";
  return 0;
}

}  // namespace

void AddSaveCommand(CLI::App& app, int& exitCode) {
  auto* save = app.add_subcommand("save", "Inspect the saved records");
  save->require_subcommand(1);
  auto* dump = save->add_subcommand("dump", "Print a saved record; a stored one is never changed");
  auto options = std::make_shared<DumpOptions>();
  AddStartOptions(*dump, options->start);
  // AddStartOptions leaves this option free for the other commands; here a missing folder is a
  // parse error, so a dump names the records it reads.
  dump->get_option("--data-dir")->required();
  dump->add_flag("--public", options->publicRecord, "Print the device-wide record instead");
  auto* asLaunched = dump->add_flag(
      "--as-launched", options->asLaunched,
      "Print the record after the launch rules (daily refresh, energy regained while closed); "
      "nothing is saved");
  // Only the launch rules depend on the time, so --clock without --as-launched is refused during
  // parsing.
  dump->add_option("--clock", options->clock,
                   "Run the launch rules at \"yyyy-MM-dd HH:mm:ss\" instead of now")
      ->needs(asLaunched);
  dump->callback([options, &exitCode] { exitCode = Dump(*options); });
}

}  // namespace zorvik::tools
