#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/rules/tables/withdraw_new_player_tbl.h"
#include "game/rules/tables/withdraw_video_tbl.h"
#include "server/wire_records.h"
#include "server/withdrawal_eligibility.h"

namespace zorvik::server {

// The two ladders whose cash-outs the game sends to the server.
enum class WithdrawalLadder { NewPlayer, DailyBenefit };

// The table row a withdrawal id stands for, and what it pays in fen (hundredths of a yuan).
struct WithdrawalRow {
  WithdrawalLadder Ladder = WithdrawalLadder::NewPlayer;
  int RowId = 0;
  int64_t AmountFen = 0;
};

// A withdrawal id read against the tables: its row, and the fewest videos of the ladder's kind
// (new-player: the counted videos, adType 1; daily benefit: the benefit videos, adType 2) the
// server must have counted for the player before a fair client could send it (see
// withdrawal_eligibility.h); kNeverEligible when no fair client can.
struct WithdrawalClaim {
  WithdrawalRow Row;
  int64_t VideosNeeded = 0;
};

// Maps withdrawal ids to rows the way the game builds them: a new-player cash-out sends its
// row's id, a daily-benefit cash-out `row id x 100 + 1 + cash-outs already taken`, so row 2's
// first cash-out is 201 and its `number` limits how many there are. A new-player row id wins
// over a daily-benefit reading of the same number.
class WithdrawalCatalogue {
 public:
  WithdrawalCatalogue() = default;
  // The catalogue of a published table bundle; a missing or unreadable table adds no rows.
  explicit WithdrawalCatalogue(const TableJson& tables);

  std::optional<WithdrawalClaim> Find(std::string_view withdrawId) const;

 private:
  std::vector<WithDrawNewPlayerConfig> _newPlayer;
  std::vector<int64_t> _newPlayerFloors;
  std::vector<WithDrawVideoConfig> _dailyBenefit;
};

// A table amount in yuan as whole fen: the decimal it was written as (0.3, not the float's
// 0.30000001192092896), rounded to the nearest fen.
int64_t FenOf(float yuan);

std::string_view LadderName(WithdrawalLadder ladder);
// The ladder LadderName() names; anything else reads as the new-player ladder.
WithdrawalLadder ParseLadderName(std::string_view name);

}  // namespace zorvik::server
