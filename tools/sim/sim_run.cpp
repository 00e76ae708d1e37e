/*
 * Plays a batch of simulated players and reports on them. RunSimulation checks its options,
 * readies the output folder and queues a Job for each policy and index; a polling loop on one
 * thread then keeps a limited number of child processes going, reading their progress lines and
 * collecting their exit codes. The players' results come back through files: once the children
 * have ended, each run is read from the output folder, summarized and written out beside the
 * record of what was run. Failed players and missed aims do not cut these steps short; they decide
 * the exit code at the end.
 */
#include "tools/sim/sim_run.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <set>

#include "engine/install_layout.h"
#include "engine/json.h"
#include "engine/process/child_process.h"
#include "engine/resources.h"
#include "game/rules/tables/content_folder.h"
#include "launcher/sibling_program.h"
#include "tools/game_start.h"
#include "tools/sim/policy.h"
#include "tools/sim/series.h"
#include "tools/sim/summary.h"
#include "tools/sim/tables_hash.h"

namespace zorvik::tools::sim {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBarWidth = 30;

// One player of the run, queued without a process and moved to the running list once its child has
// started. The unique_ptr makes a Job move-only, so the lists hand it over instead of copying it.
struct Job {
  std::string Policy;
  int Index = 0;
  std::unique_ptr<engine::ChildProcess> Process;
  // The last share the child printed, kept as read; it is clamped to 0..1 only where the shares
  // are summed.
  double Progress = 0;
};

// `zorvik sim` starts its players from its own program.
std::filesystem::path ThisProgram() {
  return launcher::BesideThisProgram("zorvik");
}

// What a run writes into its output folder. --force clears these, and only a folder that holds
// nothing else: it is an earlier run, not a folder of other files named by a slip.
const std::set<std::string>& RunEntries() {
  static const std::set<std::string> entries = {"run.json", "summary.json", "players",
                                                "logs",     "plots",        "records"};
  return entries;
}

// Looks through the whole folder first and deletes only after both refusals have been passed, so a
// refused folder stays as it was. A folder that does not exist yet lists as empty and is created
// further down.
bool PrepareOut(const RunOptions& options) {
  std::error_code error;
  std::vector<std::filesystem::path> entries;
  std::vector<std::string> others;
  for (const auto& entry : std::filesystem::directory_iterator(options.Out, error)) {
    std::string name = entry.path().filename().string();
    // An entry ending in .part counts as the entry it is named after: "run.json.part" loses its
    // last 5 characters and matches "run.json".
    if (name.ends_with(".part")) name.resize(name.size() - 5);
    if (!RunEntries().contains(name)) others.push_back(entry.path().filename().string());
    entries.push_back(entry.path());
  }
  if (!entries.empty() && !options.Force) {
    std::cerr << "zorvik sim: " << options.Out.string()
              << " is not empty; name a new folder, or add --force to clear the run that is "
                 "there\n";
    return false;
  }
  if (!others.empty()) {
    std::cerr << "zorvik sim: --force clears only an earlier run, and " << options.Out.string()
              << " holds " << others.front()
              << ", which a run does not write; nothing was removed\n";
    return false;
  }
  for (const auto& entry : entries) std::filesystem::remove_all(entry, error);
  std::filesystem::create_directories(options.Out / "players", error);
  std::filesystem::create_directories(options.Out / "logs", error);
  if (error) {
    std::cerr << "zorvik sim: cannot prepare " << options.Out.string() << ": " << error.message()
              << "\n";
    return false;
  }
  return true;
}

std::string Hours(double hours) {
  return engine::DumpJson(Rounded(hours, 2)) + " h";
}

// What was run, for every output of the run: the JSON files, the text and the plots' footers.
engine::Json RunRecord(const RunOptions& options, const std::vector<std::string>& policies,
                       const std::filesystem::path& content) {
  std::string hash = TablesHash(content / "Config");
  std::string names;
  for (const std::string& policy : policies) names += (names.empty() ? "" : ", ") + policy;
  // The one-line form for people: the hash is cut to 12 characters here, while tables_sha256 below
  // keeps it whole.
  std::string description = "seed " + std::to_string(options.Seed) + " | " + names + " | " +
                            std::to_string(options.Players) +
                            (options.Players == 1 ? " player" : " players") + " each | " +
                            std::to_string(options.Days) + (options.Days == 1 ? " day" : " days") +
                            ", at most " + Hours(options.HoursPerDay) + " a day | content " +
                            content.string() + " (tables " + hash.substr(0, 12) + ")";
  return {{"seed", options.Seed},
          {"policies", policies},
          {"players", options.Players},
          {"days", options.Days},
          {"hours_per_day", options.HoursPerDay},
          {"revenue_per_1000_videos", options.RevenuePerThousandVideos},
          {"content", content.string()},
          {"tables_sha256", hash},
          {"description", description}};
}

// The command line of one child. The run's seed goes in unchanged beside the policy and the index,
// the three inputs PlayerSeed takes. Fractions pass through std::to_string, which writes six
// decimals, so 0.5 becomes 0.500000.
std::vector<std::string> PlayerArguments(const RunOptions& options, const Job& job,
                                         const std::filesystem::path& content,
                                         const std::filesystem::path& records) {
  std::vector<std::string> args = {ThisProgram().string(),
                                   "sim-player",
                                   "--policy",
                                   job.Policy,
                                   "--index",
                                   std::to_string(job.Index),
                                   "--seed",
                                   std::to_string(options.Seed),
                                   "--days",
                                   std::to_string(options.Days),
                                   "--hours",
                                   std::to_string(options.HoursPerDay),
                                   "--revenue",
                                   std::to_string(options.RevenuePerThousandVideos),
                                   "--records",
                                   records.string(),
                                   "--content",
                                   content.string(),
                                   "--out",
                                   options.Out.string()};
  // An empty server means a local one, so the option is left out instead of being passed with an
  // empty value.
  if (!options.Server.empty()) args.insert(args.end(), {"--server", options.Server});
  return args;
}

// Rounds to the nearest second, for values from zero up: 89.6 becomes 90 and prints as 1:30.
// Minutes are not carried into hours, so 3725 prints as 62:05.
std::string MinutesAndSeconds(double seconds) {
  auto whole = static_cast<long long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
  return text;
}

// On a terminal the bar redraws in place; in a log it is a line at every tenth.
void DrawBar(double done, size_t finished, size_t total, Clock::time_point started) {
  static const bool terminal = isatty(STDERR_FILENO);
  // Starts at -1 so that the first call, at tenth 0, still prints its line.
  static int lastTenth = -1;
  if (!terminal) {
    int tenth = static_cast<int>(done * 10);
    if (tenth == lastTenth) return;
    lastTenth = tenth;
  }
  // Needs done within 0..1: above 1 the number of dots would turn negative, and std::string would
  // take it for a huge size. At 0.375 the bar shows 11 marks and 19 dots.
  int filled = static_cast<int>(done * kBarWidth);
  double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  // The time left at the pace so far, once there is a pace to go by.
  std::string eta = "--:--";
  // With 30 s gone and a quarter done, 30 * 0.75 / 0.25 leaves 90 s, shown as 1:30. The lower
  // bound on done also keeps the division away from zero.
  if (done >= 1)
    eta = "0:00";
  else if (done > 0.01 && seconds > 1)
    eta = MinutesAndSeconds(seconds * (1 - done) / done);
  // The spaces at the end cover what a longer line left behind on a terminal, since a carriage
  // return moves back without erasing.
  std::fprintf(stderr, "%szorvik sim [%s%s] %3d%%  %zu/%zu players  %s  ETA %s%s",
               terminal ? "\r" : "", std::string(filled, '#').c_str(),
               std::string(kBarWidth - filled, '.').c_str(), static_cast<int>(done * 100), finished,
               total, MinutesAndSeconds(seconds).c_str(), eta.c_str(), terminal ? "   " : "\n");
  std::fflush(stderr);
}

}  // namespace

std::filesystem::path SimScript(const std::string& name) {
  return engine::DataFolder() / "scripts" / name;
}

int RunSimulation(const RunOptions& options) {
  std::vector<std::string> policies = options.PolicyNames;
  if (policies.empty())
    for (const Policy& policy : Policies()) policies.push_back(policy.Name);
  for (const std::string& name : policies)
    if (!FindPolicy(name)) {
      std::cerr << "zorvik sim: no policy '" << name << "' (careful, casual, video)\n";
      return kSimBadOptions;
    }
  std::filesystem::path content = engine::Resources::ContentRoot();
  if (!options.Content.empty()) {
    auto played = PlayedContentFolder(options.Content, "sim");
    if (!played) return kSimBadOptions;
    content = *played;
  }
  std::error_code error;
  content = std::filesystem::absolute(content, error).lexically_normal();
  // Comes after the checks of policies and content because it may delete an earlier run: a
  // mistyped policy name must not cost the user those files.
  if (!PrepareOut(options)) return kSimBadOptions;
  engine::Json run = RunRecord(options, policies, content);
  WriteText(options.Out / "run.json", run.dump(2) + "\n");
  std::cout << "zorvik sim: " << run["description"].get<std::string>() << std::endl;
  // The process id keeps two runs going at the same time from sharing, and at the end removing,
  // one scratch folder.
  std::filesystem::path scratch =
      options.KeepRecords
          ? options.Out / "records"
          : std::filesystem::temp_directory_path() / ("zorvik-sim-" + std::to_string(getpid()));

  std::deque<Job> waiting;
  for (const std::string& policy : policies)
    for (int index = 0; index < options.Players; ++index)
      waiting.push_back({policy, index, nullptr});
  size_t total = waiting.size();
  std::vector<Job> running;
  size_t finished = 0;
  double doneShares = 0;
  std::vector<std::string> failures;
  auto started = Clock::now();
  auto lastDrawn = Clock::time_point();
  // Each pass fills the free slots, polls every running child without waiting for it, and redraws
  // the bar when that is due.
  while (!waiting.empty() || !running.empty()) {
    // At least one slot, since with Jobs at 0 or below nothing would ever start and the loop would
    // not end.
    while (!waiting.empty() && running.size() < static_cast<size_t>(std::max(1, options.Jobs))) {
      Job job = std::move(waiting.front());
      waiting.pop_front();
      std::string name = PlayerName(job.Policy, job.Index);
      engine::ChildProcess::Options child;
      child.Arguments = PlayerArguments(options, job, content, scratch / name);
      child.Input = engine::ChildProcess::EStream::Null;
      child.Error = engine::ChildProcess::EStream::File;
      child.ErrorFile = options.Out / "logs" / (name + ".log");
      child.StopWithParent = true;
      job.Process = std::make_unique<engine::ChildProcess>(child);
      // A child that did not start takes no slot, so the inner loop goes straight on to the next
      // one. It still counts as finished, which lets the count reach the total.
      if (!job.Process->Started()) {
        failures.push_back(name + ": " + job.Process->StartError());
        ++finished;
        continue;
      }
      running.push_back(std::move(job));
    }
    for (auto it = running.begin(); it != running.end();) {
      // Takes every line that is ready, so the newest progress wins; the 9 is the length of
      // "progress " with its space.
      while (auto line = it->Process->ReadLine(std::chrono::milliseconds(0)))
        if (line->starts_with("progress ")) it->Progress = std::atof(line->c_str() + 9);
      auto code = it->Process->Wait(std::chrono::milliseconds(0));
      if (!code) {
        ++it;
        continue;
      }
      if (*code != 0)
        failures.push_back(it->Policy + " player " + std::to_string(it->Index) + " ended with " +
                           std::to_string(*code) + " (see logs/)");
      // The full share added here replaces the job's own Progress, which leaves the sum when the
      // job is erased. A player that has ended thus counts as 1 whatever it printed last.
      ++finished;
      doneShares += 1;
      it = running.erase(it);
    }
    // Draws about four times a second, and once more when the last player ends. With 4 players,
    // one done and one halfway, the share is 1.5 / 4 = 0.375.
    if (Clock::now() - lastDrawn > std::chrono::milliseconds(250) || finished == total) {
      double share = doneShares;
      for (const Job& job : running) share += std::clamp(job.Progress, 0.0, 1.0);
      DrawBar(total ? share / static_cast<double>(total) : 1, finished, total, started);
      lastDrawn = Clock::now();
    }
    // Both polls above return at once, so without this 20 ms pause the loop would keep a processor
    // core busy.
    if (!running.empty()) usleep(20000);
  }
  if (isatty(STDERR_FILENO)) std::fprintf(stderr, "\n");
  if (!options.KeepRecords) std::filesystem::remove_all(scratch, error);

  // Read back by policy and index, not in the order the children ended, so the summary does not
  // depend on timing. A player whose run cannot be read is left out of the figures.
  std::vector<PlayerRun> runs;
  for (const std::string& policy : policies)
    for (int index = 0; index < options.Players; ++index) {
      std::string reason;
      if (auto run = ReadPlayerRun(options.Out, policy, index, reason))
        runs.push_back(std::move(*run));
    }
  SummarySettings settings{options.RevenuePerThousandVideos};
  engine::Json summary = Summarize(runs, settings);
  summary["run"] = run;
  WriteText(options.Out / "summary.json", summary.dump(2) + "\n");
  int missed = 0;
  // An aim that is only stated has null in "holds": it prints without a mark and is not counted as
  // missed. Null has to be asked about first, as it holds no bool to get.
  for (const engine::Json& aim : summary["aims"]) {
    const engine::Json& holds = aim["holds"];
    if (holds.is_boolean() && !holds.get<bool>()) ++missed;
    std::cout << (holds.is_null()     ? "  "
                  : holds.get<bool>() ? "ok"
                                      : "NO")
              << "  " << aim["policy"].get<std::string>() << ": " << aim["aim"].get<std::string>()
              << " = " << aim["figure"].dump() << " (aim " << aim["target"].get<std::string>()
              << ")\n";
  }

  if (options.Plots) {
    engine::ChildProcess::Options plot;
    // The script names Debian's own interpreter, which sees Debian's matplotlib.
    plot.Arguments = {SimScript("sim_plots").string(), options.Out.string()};
    plot.Input = engine::ChildProcess::EStream::Null;
    plot.Error = engine::ChildProcess::EStream::Pipe;
    // Plots are an extra: when the script fails, its output is shown but the exit code of the run
    // stays the same.
    engine::ProgramResult result = engine::RunProgram(plot, std::chrono::minutes(5));
    if (result.ExitCode != 0)
      std::cerr << "zorvik sim: the plots were not drawn (python3-matplotlib, scripts/setup):\n"
                << result.Output;
  }
  for (const std::string& failure : failures) std::cerr << "zorvik sim: " << failure << "\n";
  // A failed player outranks a missed aim, since the aims were then judged on an incomplete set of
  // runs. Without --check, missed aims are printed and the run still ends with kSimOk.
  if (!failures.empty()) return kSimPlayerFailed;
  if (options.Check && missed > 0) {
    std::cerr << "zorvik sim: " << missed << (missed == 1 ? " aim" : " aims")
              << " missed (marked NO above)\n";
    return kSimAimMissed;
  }
  return kSimOk;
}

}  // namespace zorvik::tools::sim
