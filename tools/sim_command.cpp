/*
 * Registers two commands with CLI11: one that starts a whole simulation or, through its
 * subcommand, a comparison of finished runs, and a hidden one that plays a single player.
 * Registration only binds options to shared structs; the work happens in callbacks, once parsing
 * has filled them, and each callback reports through the caller's exitCode. The single-player path
 * turns its options into a player description, plays it, then writes a series CSV, a levels CSV
 * and a JSON of totals, so the results outlive the process.
 */
#include <iostream>
#include <memory>
#include <thread>

#include "engine/json.h"
#include "tools/commands.h"
#include "tools/sim/compare.h"
#include "tools/sim/policy.h"
#include "tools/sim/series.h"
#include "tools/sim/sim_player.h"
#include "tools/sim/sim_run.h"

namespace zorvik::tools {

namespace {

// Filled by the options of sim-player. Policy, Index, Records and Out must be given there; the
// defaults here apply to the rest. Hours counts per day, and Revenue becomes the player's Ecpm.
struct PlayerCommandOptions {
  std::string Policy;
  int Index = 0;
  uint32_t Seed = 1;
  int Days = 1;
  double Hours = 1;
  double Revenue = 40;
  std::string Server;
  std::string Content;
  std::string Records;
  std::string Out;
  bool Trace = false;
};

// One simulated player, run by `zorvik sim` as a child process: the game keeps one instance of
// each manager, so every player has a process of its own.
int RunPlayer(const PlayerCommandOptions& options) {
  // The exit code is 2 for an unknown policy, found before the records folder is cleared, 1 when
  // the play or a write fails, and 0 once all three files are written.
  const sim::Policy* policy = sim::FindPolicy(options.Policy);
  if (!policy) {
    std::cerr << "zorvik sim-player: no policy '" << options.Policy << "'\n";
    return 2;
  }
  sim::PlayerOptions player;
  player.PlayerPolicy = policy;
  player.Index = options.Index;
  // The run's seed is not used as it stands: the policy name and the index go into the player's
  // seed too, so players of one run need not share a random sequence.
  player.Seed = sim::PlayerSeed(options.Seed, options.Policy, options.Index);
  player.Days = options.Days;
  player.HoursPerDay = options.Hours;
  player.Server = options.Server;
  if (!options.Content.empty()) player.Content = options.Content;
  player.DataDir = options.Records;
  player.Ecpm = options.Revenue;
  player.Progress = true;
  player.Trace = options.Trace;
  // Whatever the records folder held is deleted, so the player does not start from an earlier
  // run's records. A folder that does not exist yet is no error to remove_all, and other failures
  // go into `ignored` instead of being thrown.
  std::error_code ignored;
  std::filesystem::remove_all(player.DataDir, ignored);
  std::filesystem::create_directories(player.DataDir, ignored);
  sim::PlayerTotals totals;
  auto run = sim::PlaySimulatedPlayer(player, &totals);
  if (!run) return 1;
  std::filesystem::path out = options.Out;
  engine::Json totalsJson = {{"paid_by_host", totals.PaidByHost},
                             {"start_money", totals.StartMoney},
                             {"money", totals.Money},
                             {"withdrawn", totals.Withdrawn},
                             {"videos", totals.Videos}};
  auto totalsPath = sim::SeriesPath(out, options.Policy, options.Index).replace_extension(".json");
  // The chain stops at the first write that fails; files written before it stay on disk although
  // the exit code is 1.
  if (!sim::WriteText(sim::SeriesPath(out, options.Policy, options.Index),
                      sim::SeriesCsv(run->Series)) ||
      !sim::WriteText(sim::LevelsPath(out, options.Policy, options.Index),
                      sim::LevelsCsv(run->Levels)) ||
      !sim::WriteText(totalsPath, totalsJson.dump(2) + "\n")) {
    std::cerr << "zorvik sim-player: cannot write under " << out << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

void AddSimCommand(CLI::App& app, int& exitCode) {
  auto* command =
      app.add_subcommand("sim", "Play many simulated players through the game and measure them");
  // The options are bound by reference and parsed after this function has returned, so the structs
  // are shared: the copy each callback captures keeps them alive. exitCode is captured by
  // reference and must outlive the parse as well.
  auto options = std::make_shared<sim::RunOptions>();
  // hardware_concurrency() may return 0 when the count is unknown; max turns that into 1 job,
  // while 8 stays 8.
  options->Jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  command->add_option("--players", options->Players, "Players of each policy")
      ->check(CLI::Range(1, 100000));
  // Required unless a subcommand is given (checked below: CLI11 would ask for them there too).
  auto* hours = command
                    ->add_option("--hours", options->HoursPerDay,
                                 "The most hours each player plays a day (required)")
                    ->check(CLI::Range(0.01, 24.0));
  command->add_option("--days", options->Days, "Days played (default 1)")->check(CLI::Range(1, 60));
  command->add_option("--policy", options->PolicyNames,
                      "careful, casual, video or reader (repeatable; default: all four)");
  command->add_option("--seed", options->Seed, "Seed of the run (default 1)");
  command->add_option("--jobs", options->Jobs, "Players at once (default: the core count)")
      ->check(CLI::Range(1, 1024));
  command->add_option("--server", options->Server,
                      "A game server for every player (default: a local one per player)");
  command->add_option("--content", options->Content,
                      "Content folder (tables and texts), or its Config folder");
  command
      ->add_option("--revenue", options->RevenuePerThousandVideos,
                   "What 1,000 watched videos earn the operator, in yuan (default 40)")
      ->check(CLI::Range(0.0, 1e6));
  command->add_flag("--keep-records", options->KeepRecords,
                    "Keep each player's saved records under OUT/records");
  // The leading "!" makes the flag negative: giving --no-plots stores false in Plots.
  command->add_flag("!--no-plots", options->Plots, "Write the CSV and JSON only");
  command->add_flag("--check", options->Check,
                    "Exit with 3 when an aim fails (a gate for a tuning change)");
  command->add_flag("--force", options->Force, "Clear the earlier run in OUT first");
  auto* out = command->add_option("--out", options->Out, "Output folder, new or empty (required)");

  auto* compare = command->add_subcommand(
      "compare", "Write one HTML report setting finished runs side by side");
  auto compareOptions = std::make_shared<sim::CompareOptions>();
  compare->add_option("RUNS", compareOptions->Runs, "The --out folders of two runs or more")
      ->required();
  compare->add_option("--out", compareOptions->Out, "The report to write (an .html file)")
      ->required();
  compare->add_flag("--force", compareOptions->Force, "Replace an existing report");
  compare->callback([compareOptions, &exitCode] { exitCode = sim::CompareRuns(*compareOptions); });

  command->callback([options, hours, out, compare, &exitCode] {
    // CLI11 runs this callback for `sim compare` too. Without the return, a comparison would be
    // asked for --hours and its exit code overwritten.
    if (compare->parsed()) return;
    // count() is 0 for an option absent from the command line. The loop ends at the first gap, so
    // with both missing only --hours is named.
    for (const CLI::Option* option : {hours, out})
      if (option->count() == 0) {
        std::cerr << "zorvik sim: " << option->get_name() << " is required\n";
        exitCode = sim::kSimBadOptions;
        return;
      }
    exitCode = sim::RunSimulation(*options);
  });

  auto* player = app.add_subcommand("sim-player", "");
  // An empty group name keeps the command out of the help listing.
  player->group("");  // started by `zorvik sim` only
  auto playerOptions = std::make_shared<PlayerCommandOptions>();
  // Any name passes the parse; RunPlayer turns down one that FindPolicy does not know.
  player->add_option("--policy", playerOptions->Policy)->required();
  player->add_option("--index", playerOptions->Index)->required();
  player->add_option("--seed", playerOptions->Seed);
  player->add_option("--days", playerOptions->Days)->check(CLI::Range(1, 60));
  player->add_option("--hours", playerOptions->Hours)->check(CLI::Range(0.001, 24.0));
  player->add_option("--revenue", playerOptions->Revenue);
  player->add_option("--server", playerOptions->Server);
  player->add_option("--content", playerOptions->Content);
  player->add_option("--records", playerOptions->Records)->required();
  player->add_option("--out", playerOptions->Out)->required();
  player->add_flag("--trace", playerOptions->Trace,
                   "Print every tap and drag with the game's answer on stderr");
  player->callback([playerOptions, &exitCode] { exitCode = RunPlayer(*playerOptions); });
}

}  // namespace zorvik::tools
