#pragma once

#include <string>
#include <vector>

namespace zorvik {

// The largest amount, in yuan, a row of each withdrawal ladder may pay: more is a typing error
// (a misplaced point), not a reward.
inline constexpr double kMaxNewPlayerWithdrawalYuan = 10;
inline constexpr double kMaxDailyBenefitWithdrawalYuan = 20;
inline constexpr double kMaxMainWithdrawalYuan = 500;

// Adds a problem for each row of the loaded withdrawal tables whose amount is not a whole
// number of fen above zero and up to its ladder's bound.
void CheckWithdrawalAmounts(std::vector<std::string>& problems);

}  // namespace zorvik
