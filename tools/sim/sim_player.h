#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/sim/policy.h"
#include "tools/sim/series.h"

namespace zorvik::tools::sim {

struct PlayerOptions {
  const Policy* PlayerPolicy = nullptr;
  int Index = 0;
  uint32_t Seed = 0;
  int Days = 1;
  double HoursPerDay = 1;  // the most play a day, whatever the policy's sessions
  std::string Server;      // a game server address; empty: a local one of the player's own
  std::optional<std::filesystem::path> Content;
  std::filesystem::path DataDir;  // the player's records and its local server's store
  double Ecpm = 0;                // what the host reports a watched video earned, per 1,000
  bool Trace = false;             // every tap and drag with the game's answer on stderr
  bool Progress = false;          // print "progress F" lines (F from 0 to 1) on stdout
};

// What a finished player leaves besides its series: the host's tally of money paid, to set
// beside the record's money and withdrawals.
struct PlayerTotals {
  double PaidByHost = 0;  // yuan the game told the host it paid ("getRedPocket")
  double StartMoney = 0;  // yuan in the record when the first session entered the game
  double Money = 0;       // yuan in the record at the end
  double Withdrawn = 0;
  int Videos = 0;
};

// Plays one simulated player through the real game: its days, each day's sessions with the
// clock moved between them, taps and drags chosen by the policy. None (with the reason on
// stderr) when the game could not be started.
std::optional<PlayerRun> PlaySimulatedPlayer(const PlayerOptions& options,
                                             PlayerTotals* totals = nullptr);

// The seed of one player of a run: the same for the same run seed, policy and index.
uint32_t PlayerSeed(uint32_t runSeed, const std::string& policy, int index);

}  // namespace zorvik::tools::sim
