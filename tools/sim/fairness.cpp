/*
 * Measures how one policy's simulated players fared and judges the figures against FairnessAims.
 * AddFairness takes one figure of each kind from every run through the small functions above it,
 * writes their percentiles and maxima into the summary, and appends the aims with their verdicts.
 * Most aims look at the worst player and not the typical one.
 */
#include "tools/sim/fairness.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/scenes/battlefield.h"
#include "tools/sim/summary.h"

namespace zorvik::tools::sim {

namespace {

using engine::Json;

constexpr int kGridCells = BattlefieldLayout::HeroSlotCount;

// Zero for no values, since max_element would return end(), which must not be dereferenced.
double Max(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace

int DefeatsInGuide(const std::vector<LevelRow>& levels) {
  return static_cast<int>(std::count_if(levels.begin(), levels.end(), [](const LevelRow& level) {
    return level.InGuide && !level.Won;
  }));
}

// A median weighted by time. Samples at 0, 10 and 40 s with 3, 1 and 5 gifts give spans of 10 s
// with 3 and 30 s with 1; sorted by gifts, the first 30 s already pass half of 40, so the result
// is 1. The last sample has no next one, so its 5 does not count.
double MedianGifts(const std::vector<SeriesRow>& series) {
  std::vector<std::pair<int, double>> spans;  // (gifts, seconds)
  double total = 0;
  for (size_t i = 0; i + 1 < series.size(); ++i) {
    double seconds = series[i + 1].Time - series[i].Time;
    if (seconds <= 0) continue;
    spans.push_back({series[i].Gifts, seconds});
    total += seconds;
  }
  // Fewer than two samples, or no time between them: the first sample stands for the whole run,
  // and an empty series gives 0.
  if (spans.empty()) return series.empty() ? 0 : series.front().Gifts;
  std::sort(spans.begin(), spans.end());
  double below = 0;
  for (const auto& [gifts, seconds] : spans) {
    below += seconds;
    if (below >= total / 2) return gifts;
  }
  return spans.back().first;
}

int MostGifts(const std::vector<SeriesRow>& series) {
  int most = 0;
  for (const SeriesRow& row : series) most = std::max(most, row.Gifts);
  return most;
}

void AddFairness(const std::string& policy, const std::vector<const PlayerRun*>& runs,
                 Json& summary, std::vector<Json>& aims) {
  std::vector<double> guideDefeats, streaks, medianGifts, mostGifts, firstMinutes;
  for (const PlayerRun* run : runs) {
    guideDefeats.push_back(DefeatsInGuide(run->Levels));
    streaks.push_back(LongestDefeatStreak(run->Levels, FairnessAims::StreakBelowLevel));
    medianGifts.push_back(MedianGifts(run->Series));
    mostGifts.push_back(MostGifts(run->Series));
    // A player who never withdrew ranks above all who did.
    auto first = std::find_if(run->Series.begin(), run->Series.end(),
                              [](const SeriesRow& row) { return row.Withdrawn > 0; });
    // Players who never withdrew add no value here, so this list can be shorter than the runs.
    if (first != run->Series.end()) firstMinutes.push_back(first->Time / 60);
  }
  auto withMax = [](const std::vector<double>& values) {
    Json figures = Percentiles(values, kCountDecimals);
    figures["max"] = Max(values);
    return figures;
  };
  summary["defeats_in_guide"] = withMax(guideDefeats);
  summary["longest_defeat_streak_before_level_20"] = withMax(streaks);
  summary["gifts_on_grid"] = {{"median", Percentiles(medianGifts, kCountDecimals)},
                              {"most", withMax(mostGifts)},
                              {"cells", kGridCells}};

  aims.push_back(Aim("levels lost during the guide, most of any player", policy, Max(guideDefeats),
                     "0", Max(guideDefeats) == 0));
  // The limits in the texts here, in the withdrawal aim and in the "level_20" key are written out
  // by hand, so a change to FairnessAims has to be made there too.
  aims.push_back(Aim("longest defeat streak before level 20, most of any player", policy,
                     Max(streaks), "<= 2", Max(streaks) <= FairnessAims::StreakAim));
  // Multiplying by 3 keeps integer division out of the verdict: with 15 cells a median of 5 gives
  // 15 and passes, 6 gives 18 and fails.
  double gifts = Rounded(Percentile(medianGifts, 0.5), kCountDecimals);
  aims.push_back(Aim("gifts on the grid at the median", policy, gifts,
                     "<= " + std::to_string(kGridCells / 3), gifts * 3 <= kGridCells));
  aims.push_back(Aim("gifts on the grid at once, most of any player", policy, Max(mostGifts),
                     "< " + std::to_string(kGridCells), Max(mostGifts) < kGridCells));
  // The number of runs is passed along so that players without a withdrawal still count. If 2 of 5
  // withdrew, the middle player is one who did not; a null median fails the aim.
  Json minutes = PercentilesOfAll(firstMinutes, runs.size(), kMinuteDecimals)["p50"];
  aims.push_back(
      Aim("first withdrawal, play minutes", policy, minutes, "<= 20",
          !minutes.is_null() && minutes.get<double>() <= FairnessAims::FirstWithdrawalMinutes));
}

}  // namespace zorvik::tools::sim
