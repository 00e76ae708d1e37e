#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "tools/sim/series.h"

namespace zorvik::tools::sim {

struct SummarySettings {
  // What the operator earns for 1,000 rewarded videos watched, in yuan: set by --revenue.
  double RevenuePerThousandVideos = 0;
};

// The value below which `share` (0..1) of the values lie, interpolated between the two nearest
// ranks; 0 for no values.
double Percentile(std::vector<double> values, double share);

// {"p10","p50","p90","count"} of the values, each rounded to `decimals`.
engine::Json Percentiles(const std::vector<double>& values, int decimals);

// Percentiles over `players`, of whom only those in `values` got there: the others rank above
// them all, so a percentile that falls among them is null. "count" is how many got there.
engine::Json PercentilesOfAll(std::vector<double> values, size_t players, int decimals);

// The longest run of defeats without a win between them among the levels below `belowLevel`.
int LongestDefeatStreak(const std::vector<LevelRow>& levels, int belowLevel);

// An aim of the summary: its figure, its target and whether it holds (none: only stated).
engine::Json Aim(const std::string& name, const std::string& policy, const engine::Json& figure,
                 const std::string& target, std::optional<bool> holds);

// Play minutes until the best hero first reached `level`; none when it never did.
std::optional<double> MinutesToHeroLevel(const std::vector<SeriesRow>& series, int level);

// The summary of a run: per policy the percentiles of every aim, then each aim with its figure
// and whether it holds. Computed from the series and level rows only.
engine::Json Summarize(const std::vector<PlayerRun>& runs, const SummarySettings& settings);

}  // namespace zorvik::tools::sim
