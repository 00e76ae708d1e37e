#pragma once

#include <vector>

#include "engine/json.h"
#include "tools/sim/series.h"

namespace zorvik::tools::sim {

// Whether the game is fair to a player who takes their time: no level lost while the guide is
// still on, no long runs of defeats early on, a grid that gifts do not fill, and a first
// withdrawal soon.
struct FairnessAims {
  static constexpr int StreakBelowLevel = 20;
  static constexpr int StreakAim = 2;
  static constexpr double FirstWithdrawalMinutes = 20;
};

int DefeatsInGuide(const std::vector<LevelRow>& levels);

// The number of gifts that waited on the grid for at least half of the play time: each sample
// counts until the next one.
double MedianGifts(const std::vector<SeriesRow>& series);
int MostGifts(const std::vector<SeriesRow>& series);

// The figures of one policy's players, added to its summary, and the aims they are judged by.
void AddFairness(const std::string& policy, const std::vector<const PlayerRun*>& runs,
                 engine::Json& summary, std::vector<engine::Json>& aims);

}  // namespace zorvik::tools::sim
