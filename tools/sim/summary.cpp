/*
 * Turns the players' sample and level rows into one JSON summary. Summarize groups the runs by
 * policy and has SummarizePolicy work out each group's percentiles first, then the aims judged on
 * them. Two kinds of percentile are used: Percentiles covers just the values given, while
 * PercentilesOfAll also counts the players who never reached the mark. The helpers pass around
 * pointers into the caller's runs, so those must stay unchanged during the call, and they rely on
 * rows being in the order of play.
 */
#include "tools/sim/summary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "tools/sim/fairness.h"

namespace zorvik::tools::sim {

namespace {

using engine::Json;

// The limits behind the aims. Their names, target texts and some JSON keys below spell out the
// same numbers ("<= 15", "before level 50", "first_three_levels"), so a change here has to be made
// there too.
constexpr int kHeroLevelAim = 10;
constexpr double kHeroLevelAimMinutes = 15;
constexpr double kQuickLevelSeconds = 10;
constexpr int kStreakBelowLevel = 50;
constexpr int kStreakAim = 2;
constexpr int kGuideLevels = 3;

// Null for a run without samples, so callers test the pointer before using it.
const SeriesRow* Last(const PlayerRun& run) {
  return run.Series.empty() ? nullptr : &run.Series.back();
}

// The last sample of each day played.
std::map<int, const SeriesRow*> EndOfDays(const PlayerRun& run) {
  std::map<int, const SeriesRow*> days;
  // Later rows of a day overwrite earlier ones, which leaves the day's last row.
  for (const SeriesRow& row : run.Series) days[row.Day] = &row;
  return days;
}

std::optional<const SeriesRow*> FirstWithdrawal(const PlayerRun& run) {
  for (const SeriesRow& row : run.Series)
    if (row.Withdrawn > 0) return &row;
  return std::nullopt;
}

// Stops at the first row above the guide levels, so it counts the defeats before the player first
// moved past them. Losing level 2 twice and then winning it gives 2.
int DefeatsOnFirstLevels(const PlayerRun& run) {
  int defeats = 0;
  for (const LevelRow& level : run.Levels) {
    if (level.GameLevel > kGuideLevels) break;
    if (!level.Won) ++defeats;
  }
  return defeats;
}

// Kept as two parts because Summarize files the figures under the policy's name but joins the aims
// of all policies into one array.
struct PolicyFigures {
  Json Summary;
  std::vector<Json> Aims;
};

PolicyFigures SummarizePolicy(const std::string& policy, const std::vector<const PlayerRun*>& runs,
                              const SummarySettings& settings) {
  Json out = {{"players", runs.size()}};

  int bestHero = 0;
  for (const PlayerRun* run : runs)
    if (const SeriesRow* last = Last(*run)) bestHero = std::max(bestHero, last->HeroLevel);
  Json heroLevels = Json::object();
  // Covers the levels up to the best any player ended with: a best of 4 gives the keys "2", "3"
  // and "4", and a best of 1 gives an empty object.
  for (int level = 2; level <= bestHero; ++level) {
    std::vector<double> minutes;
    for (const PlayerRun* run : runs)
      if (auto at = MinutesToHeroLevel(run->Series, level)) minutes.push_back(*at);
    heroLevels[std::to_string(level)] = PercentilesOfAll(minutes, runs.size(), kMinuteDecimals);
  }
  out["minutes_to_hero_level"] = heroLevels;

  // These percentiles cover only the players who withdrew, unlike the hero levels above, so
  // players_withdrawing has to be read beside them.
  std::vector<double> firstMinutes, firstDays;
  for (const PlayerRun* run : runs)
    if (auto first = FirstWithdrawal(*run)) {
      firstMinutes.push_back((*first)->Time / 60);
      firstDays.push_back((*first)->Day);
    }
  out["first_withdrawal"] = {{"play_minutes", Percentiles(firstMinutes, kMinuteDecimals)},
                             {"day", Percentiles(firstDays, kMinuteDecimals)},
                             {"players_withdrawing", firstDays.size()}};

  int days = 0;
  for (const PlayerRun* run : runs)
    days = std::max(days, run->Series.empty() ? 0 : run->Series.back().Day);
  std::vector<std::map<int, const SeriesRow*>> dayEnds;
  for (const PlayerRun* run : runs) dayEnds.push_back(EndOfDays(*run));
  Json byDay = Json::array();
  for (int day = 1; day <= days; ++day) {
    std::vector<double> withdrawn, money;
    for (const auto& ends : dayEnds) {
      // A player who skipped a day keeps what it had at the end of the day before.
      const SeriesRow* atEnd = nullptr;
      // The map runs in day order, so the last match is the latest day not after this one: with
      // rows for days 1 and 3, day 2 takes day 1's. A player with no row yet counts as 0.
      for (auto [d, row] : ends)
        if (d <= day) atEnd = row;
      withdrawn.push_back(atEnd ? atEnd->Withdrawn : 0);
      money.push_back(atEnd ? atEnd->Money : 0);
    }
    byDay.push_back({{"day", day},
                     {"withdrawn", Percentiles(withdrawn, kYuanDecimals)},
                     {"money", Percentiles(money, kYuanDecimals)}});
  }
  out["by_day"] = byDay;

  int quickWins = 0, quickDefeats = 0;
  std::vector<double> guideDefeats, streaks, videos, paidPerThousand, heldPerThousand, levels;
  for (const PlayerRun* run : runs) {
    for (const LevelRow& level : run->Levels)
      if (level.Seconds < kQuickLevelSeconds) (level.Won ? quickWins : quickDefeats) += 1;
    // Defeats and streaks need only the level rows, so they are taken before a run without samples
    // is skipped; the figures after that need a last sample.
    guideDefeats.push_back(DefeatsOnFirstLevels(*run));
    streaks.push_back(LongestDefeatStreak(run->Levels, kStreakBelowLevel));
    const SeriesRow* last = Last(*run);
    if (!last) continue;
    levels.push_back(last->GameLevel);
    videos.push_back(last->Videos);
    // Skips players without videos, which would divide by zero. Withdrawing 6 yuan over 200 videos
    // gives 30 per 1,000; with 2 yuan still in the record, the held figure is 40.
    if (last->Videos > 0) {
      paidPerThousand.push_back(last->Withdrawn * 1000 / last->Videos);
      heldPerThousand.push_back((last->Withdrawn + last->Money) * 1000 / last->Videos);
    }
  }
  out["game_level"] = Percentiles(levels, kCountDecimals);
  out["levels_decided_within_10s"] = {{"won", quickWins}, {"lost", quickDefeats}};
  out["defeats_on_first_three_levels"] = Percentiles(guideDefeats, kCountDecimals);
  out["longest_defeat_streak_before_level_50"] = Percentiles(streaks, kCountDecimals);
  out["longest_defeat_streak_before_level_50"]["max"] =
      streaks.empty() ? 0 : *std::max_element(streaks.begin(), streaks.end());
  out["videos"] = Percentiles(videos, kCountDecimals);
  Json perThousand = {{"revenue_setting", settings.RevenuePerThousandVideos},
                      {"withdrawn", Percentiles(paidPerThousand, kYuanDecimals)},
                      {"withdrawn_and_held", Percentiles(heldPerThousand, kYuanDecimals)}};
  // With revenue at 40 and a median of 30 paid out, the margin is 10. It is worked out from the
  // unrounded median and rounded once.
  perThousand["margin_at_median"] =
      Rounded(settings.RevenuePerThousandVideos - Percentile(paidPerThousand, 0.5), kYuanDecimals);
  out["yuan_per_1000_videos"] = perThousand;

  std::vector<Json> aims;
  if (policy == "careful" || policy == "casual") {
    // The key is missing when no player ended at that level or above, and its p50 is null when too
    // few got there. Either way the figure is null and the aim fails.
    const Json& hero = heroLevels.contains(std::to_string(kHeroLevelAim))
                           ? heroLevels[std::to_string(kHeroLevelAim)]
                           : Json();
    bool reached = !hero.is_null() && !hero["p50"].is_null();
    double median = reached ? hero["p50"].get<double>() : 0;
    aims.push_back(Aim("hero level 10, play minutes", policy, reached ? Json(median) : Json(),
                       "<= 15", reached && median <= kHeroLevelAimMinutes));
  }
  // At least half the players must have withdrawn, or the aim fails with a null figure: 5 of 10 is
  // enough, 4 is not. The median is then taken among those who withdrew.
  bool half = firstDays.size() * 2 >= runs.size() && !runs.empty();
  double firstDay = half ? Rounded(Percentile(firstDays, 0.5), kMinuteDecimals) : 0;
  aims.push_back(Aim("first withdrawal, day of play", policy, half ? Json(firstDay) : Json(),
                     "<= 1", half && firstDay <= 1));
  if (policy == "casual" && !byDay.empty())
    aims.push_back(Aim("yuan withdrawn by the end of day " + std::to_string(days), policy,
                       byDay.back()["withdrawn"]["p50"], "stated", std::nullopt));
  aims.push_back(Aim("levels won or lost within 10 s", policy, quickWins + quickDefeats, "0",
                     quickWins + quickDefeats == 0));
  if (policy == "casual") {
    double median = Rounded(Percentile(guideDefeats, 0.5), kCountDecimals);
    aims.push_back(Aim("defeats on the first three levels", policy, median, "0", median == 0));
  }
  if (policy == "careful") {
    double median = Rounded(Percentile(streaks, 0.5), kCountDecimals);
    aims.push_back(
        Aim("longest defeat streak before level 50", policy, median, "<= 2", median <= kStreakAim));
  }
  AddFairness(policy, runs, out, aims);
  // Stated, not judged: the margin is the operator's to weigh.
  aims.push_back(Aim("yuan withdrawn per 1000 videos", policy, perThousand["withdrawn"]["p50"],
                     "stated beside the revenue of " +
                         engine::DumpJson(settings.RevenuePerThousandVideos) + " (margin " +
                         engine::DumpJson(perThousand["margin_at_median"]) + ")",
                     std::nullopt));
  return {out, aims};
}

}  // namespace

// No value for holds becomes JSON null, which marks an aim as stated and not judged.
Json Aim(const std::string& name, const std::string& policy, const Json& figure,
         const std::string& target, std::optional<bool> holds) {
  Json aim = {{"aim", name}, {"policy", policy}, {"figure", figure}, {"target", target}};
  aim["holds"] = holds ? Json(*holds) : Json();
  return aim;
}

// Sorts its own copy, so the caller's order is kept. For {10, 20, 30, 40} and 0.5 the rank is 1.5,
// halfway between 20 and 30, giving 25. The early return matters because size() - 1 would wrap
// around on an empty list.
double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  double rank = std::clamp(share, 0.0, 1.0) * static_cast<double>(values.size() - 1);
  size_t below = static_cast<size_t>(std::floor(rank));
  size_t above = std::min(below + 1, values.size() - 1);
  // Two infinities would otherwise be subtracted, which gives NaN.
  if (values[below] == values[above]) return values[below];  // also for two who never got there
  return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

Json Percentiles(const std::vector<double>& values, int decimals) {
  return {{"p10", Rounded(Percentile(values, 0.1), decimals)},
          {"p50", Rounded(Percentile(values, 0.5), decimals)},
          {"p90", Rounded(Percentile(values, 0.9), decimals)},
          {"count", values.size()}};
}

// With 10 players of whom 4 got there, six infinities are added: p50 has rank 4.5, falls among
// them and becomes null, while p10 has rank 0.9 and lies between the two fastest.
Json PercentilesOfAll(std::vector<double> values, size_t players, int decimals) {
  size_t reached = values.size();
  // The players who never got there rank above everyone who did.
  values.resize(std::max(players, reached), std::numeric_limits<double>::infinity());
  Json out = Percentiles(values, decimals);
  for (const char* key : {"p10", "p50", "p90"})
    if (std::isinf(out[key].get<double>()) || std::isnan(out[key].get<double>()))
      out[key] = nullptr;
  // Replaces the count from Percentiles, which includes the added infinities.
  out["count"] = reached;
  return out;
}

// Lost, lost, won, lost gives 2. The scan ends at the first row at or above belowLevel, even if
// lower levels follow.
int LongestDefeatStreak(const std::vector<LevelRow>& levels, int belowLevel) {
  int longest = 0, streak = 0;
  for (const LevelRow& level : levels) {
    if (level.GameLevel >= belowLevel) break;
    streak = level.Won ? 0 : streak + 1;
    longest = std::max(longest, streak);
  }
  return longest;
}

// Time is in seconds, so a first row at 90 gives 1.5. The answer is only as fine as the spacing of
// the samples.
std::optional<double> MinutesToHeroLevel(const std::vector<SeriesRow>& series, int level) {
  for (const SeriesRow& row : series)
    if (row.HeroLevel >= level) return row.Time / 60;
  return std::nullopt;
}

Json Summarize(const std::vector<PlayerRun>& runs, const SummarySettings& settings) {
  // A sorted map, so policies and their aims come out by name, not in the order they were asked
  // for.
  std::map<std::string, std::vector<const PlayerRun*>> byPolicy;
  for (const PlayerRun& run : runs) byPolicy[run.Policy].push_back(&run);
  Json policies = Json::object();
  Json aims = Json::array();
  for (const auto& [policy, players] : byPolicy) {
    PolicyFigures figures = SummarizePolicy(policy, players, settings);
    policies[policy] = figures.Summary;
    for (Json& aim : figures.Aims) aims.push_back(std::move(aim));
  }
  return {{"revenue_per_1000_videos", settings.RevenuePerThousandVideos},
          {"policies", policies},
          {"aims", aims}};
}

}  // namespace zorvik::tools::sim
