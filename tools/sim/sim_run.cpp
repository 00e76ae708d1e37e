#include "tools/sim/sim_run.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>

#include "engine/install_layout.h"
#include "engine/json.h"
#include "engine/process/child_process.h"
#include "launcher/sibling_program.h"
#include "tools/sim/policy.h"
#include "tools/sim/series.h"
#include "tools/sim/summary.h"

namespace zorvik::tools::sim {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBarWidth = 30;

struct Job {
  std::string Policy;
  int Index = 0;
  std::unique_ptr<engine::ChildProcess> Process;
  double Progress = 0;
};

// `zorvik sim` starts its players from its own program.
std::filesystem::path ThisProgram() {
  return launcher::BesideThisProgram("zorvik");
}

// The plotting script of the program's data folder (engine/install_layout.h).
std::filesystem::path PlotScript() {
  return engine::DataFolder() / "scripts" / "sim_plots";
}

std::vector<std::string> PlayerArguments(const RunOptions& options, const Job& job,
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
                                   "--out",
                                   options.Out.string()};
  if (!options.Server.empty()) args.insert(args.end(), {"--server", options.Server});
  if (!options.Content.empty()) args.insert(args.end(), {"--content", options.Content});
  return args;
}

// On a terminal the bar redraws in place; in a log it is a line at every tenth.
void DrawBar(double done, size_t finished, size_t total, Clock::time_point started) {
  static const bool terminal = isatty(STDERR_FILENO);
  static int lastTenth = -1;
  if (!terminal) {
    int tenth = static_cast<int>(done * 10);
    if (tenth == lastTenth) return;
    lastTenth = tenth;
  }
  int filled = static_cast<int>(done * kBarWidth);
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count();
  std::fprintf(stderr, "%szorvik sim [%s%s] %3d%%  %zu/%zu players  %lld:%02lld%s",
               terminal ? "\r" : "", std::string(filled, '#').c_str(),
               std::string(kBarWidth - filled, '.').c_str(), static_cast<int>(done * 100), finished,
               total, static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60),
               terminal ? "" : "\n");
  std::fflush(stderr);
}

}  // namespace

int RunSimulation(const RunOptions& options) {
  std::vector<std::string> policies = options.PolicyNames;
  if (policies.empty())
    for (const Policy& policy : Policies()) policies.push_back(policy.Name);
  for (const std::string& name : policies)
    if (!FindPolicy(name)) {
      std::cerr << "zorvik sim: no policy '" << name << "' (careful, casual, video)\n";
      return 2;
    }
  std::error_code error;
  if (!options.Content.empty() &&
      !std::filesystem::is_directory(std::filesystem::path(options.Content) / "Config", error)) {
    std::cerr << "zorvik sim: " << options.Content << " holds no Config folder of tables\n";
    return 2;
  }
  std::filesystem::create_directories(options.Out / "players", error);
  std::filesystem::create_directories(options.Out / "logs", error);
  if (error) {
    std::cerr << "zorvik sim: cannot create " << options.Out << ": " << error.message() << "\n";
    return 2;
  }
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
  while (!waiting.empty() || !running.empty()) {
    while (!waiting.empty() && running.size() < static_cast<size_t>(std::max(1, options.Jobs))) {
      Job job = std::move(waiting.front());
      waiting.pop_front();
      std::string name = PlayerName(job.Policy, job.Index);
      engine::ChildProcess::Options child;
      child.Arguments = PlayerArguments(options, job, scratch / name);
      child.Input = engine::ChildProcess::EStream::Null;
      child.Error = engine::ChildProcess::EStream::File;
      child.ErrorFile = options.Out / "logs" / (name + ".log");
      child.StopWithParent = true;
      job.Process = std::make_unique<engine::ChildProcess>(child);
      if (!job.Process->Started()) {
        failures.push_back(name + ": " + job.Process->StartError());
        ++finished;
        continue;
      }
      running.push_back(std::move(job));
    }
    for (auto it = running.begin(); it != running.end();) {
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
      ++finished;
      doneShares += 1;
      it = running.erase(it);
    }
    if (Clock::now() - lastDrawn > std::chrono::milliseconds(250) || finished == total) {
      double share = doneShares;
      for (const Job& job : running) share += std::clamp(job.Progress, 0.0, 1.0);
      DrawBar(total ? share / static_cast<double>(total) : 1, finished, total, started);
      lastDrawn = Clock::now();
    }
    if (!running.empty()) usleep(20000);
  }
  if (isatty(STDERR_FILENO)) std::fprintf(stderr, "\n");
  if (!options.KeepRecords) std::filesystem::remove_all(scratch, error);

  std::vector<PlayerRun> runs;
  for (const std::string& policy : policies)
    for (int index = 0; index < options.Players; ++index) {
      std::string reason;
      if (auto run = ReadPlayerRun(options.Out, policy, index, reason))
        runs.push_back(std::move(*run));
    }
  SummarySettings settings{options.RevenuePerThousandVideos};
  engine::Json summary = Summarize(runs, settings);
  summary["run"] = {{"players", options.Players},
                    {"policies", policies},
                    {"days", options.Days},
                    {"hours_per_day", options.HoursPerDay},
                    {"seed", options.Seed}};
  WriteText(options.Out / "summary.json", summary.dump(2) + "\n");
  for (const engine::Json& aim : summary["aims"]) {
    const engine::Json& holds = aim["holds"];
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
    plot.Arguments = {PlotScript().string(), options.Out.string()};
    plot.Input = engine::ChildProcess::EStream::Null;
    plot.Error = engine::ChildProcess::EStream::Pipe;
    engine::ProgramResult result = engine::RunProgram(plot, std::chrono::minutes(5));
    if (result.ExitCode != 0)
      std::cerr << "zorvik sim: the plots were not drawn (python3-matplotlib, scripts/setup):\n"
                << result.Output;
  }
  for (const std::string& failure : failures) std::cerr << "zorvik sim: " << failure << "\n";
  return failures.empty() ? 0 : 1;
}

}  // namespace zorvik::tools::sim
