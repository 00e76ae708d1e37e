#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/rules/tables/withdraw_new_player_tbl.h"
#include "game/rules/tables/withdraw_video_tbl.h"
#include "server/wire_records.h"

namespace zorvik::server {

// The two ladders whose cash-outs the game sends to the server.
enum class WithdrawalLadder { NewPlayer, DailyBenefit };

// The table row a withdrawal id stands for, and what it pays.
struct WithdrawalRow {
  WithdrawalLadder Ladder = WithdrawalLadder::NewPlayer;
  int RowId = 0;
  double AmountYuan = 0;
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

  std::optional<WithdrawalRow> Find(std::string_view withdrawId) const;

 private:
  std::vector<WithDrawNewPlayerConfig> _newPlayer;
  std::vector<WithDrawVideoConfig> _dailyBenefit;
};

std::string_view LadderName(WithdrawalLadder ladder);
// The ladder LadderName() names; anything else reads as the new-player ladder.
WithdrawalLadder ParseLadderName(std::string_view name);

}  // namespace zorvik::server
