/*
 * Decides whether a withdrawal may be made and, when it may not, shows the player one notice with
 * the reason. The ordinary ladder is checked against the withdrawals already made, the conditions
 * of the row and the balance; the new-player offers against their own level, claim and progress.
 * Nothing in the record is changed, so paying out and marking the withdrawal done are left to the
 * caller.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/cashout/with_draw_data.h"
#include "game/rules/common/notices.h"
#include "game/rules/common/texts.h"
#include "game/rules/records/player_data.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/withdraw_new_player_tbl.h"
#include "game/rules/tables/withdraw_tbl.h"

// The withdrawal rules that read the whole player record (level, money, videos watched).
namespace zorvik {

namespace {
// Answers false so that a check can show its notice and refuse in one return statement.
bool Refuse(const std::string& key, const std::vector<FormatArg>& pars = {}) {
  ShowNotice(TextFormatOf(key, pars));
  return false;
}
}  // namespace

// The first unmet condition with the player's current count, or {-1, -1} when every known one is
// met.
std::pair<int, int> WithDrawData::WithDrawTaskRecord(const WithDrawConfig& config,
                                                     const PlayerData& player) const {
  for (const auto& [type, threshold] : config.TaskDic()) {
    int current = 0;
    switch (type) {
      case WithDrawTbl::CONDITION_SIGN:
        current = WithDrawSignCount;
        break;
      case WithDrawTbl::CONDITION_LEVEL:
        // A level above the setting counts as the setting: with MaxLv at 73, level 80 is compared
        // as 73.
        current = std::min(player.Level, Config::Get<int32_t>("MaxLv", 73));
        break;
      case WithDrawTbl::CONDITION_ADCOUNT:
        current = player.TotalADCount;
        break;
      default:
        // A condition of an unknown kind is skipped and so holds nothing back.
        continue;
    }
    if (current < threshold) return {type, current};
  }
  return {-1, -1};
}

// The order of the tests picks the notice: already done, not yet its turn, conditions unmet, too
// little money.
bool WithDrawData::CheckWithDrawIsValid(const WithDrawConfig& config,
                                        const PlayerData& player) const {
  if (std::find(WithDrawList.begin(), WithDrawList.end(), config.id) != WithDrawList.end())
    return Refuse("withdraw_haveDone");
  const auto* table = TableManager::GetTable<WithDrawTbl>();
  // Null both without a table and when no withdrawal is left.
  const WithDrawConfig* next = table ? table->FirstValidItem(WithDrawList) : nullptr;
  if (!next) return Refuse("withdraw_haveDone");
  if (next->id != config.id) return Refuse("withdraw_needPrior");
  if (WithDrawTaskRecord(config, player).first != -1) return Refuse("withdraw_deposit_tips");
  // The amount is in yuan, the balance in 1/10000 yuan. For 0.5 yuan 5000 is needed, and with 4200
  // the notice names 800 as missing.
  float needed = config.amount * 10000.0f;
  if (static_cast<float>(player.Money) < needed) {
    auto coins = static_cast<int64_t>(std::ceil(needed));
    return Refuse("not_sufficient_funds", {config.amount, coins, coins - player.Money});
  }
  return true;
}

bool WithDrawData::CheckNewPlayerWithDrawIsValid(const WithDrawNewPlayerData& data,
                                                 const PlayerData& player) const {
  const WithDrawNewPlayerConfig* row = data.Config();
  // Without a row the unlock level is unknown, so the notice shows "?" in its place.
  if (!row) return Refuse("withdraw_locked", {"?", player.Level});
  if (player.Level < row->unlockLevel)
    return Refuse("withdraw_locked", {row->unlockLevel, player.Level});
  if (data.Rewarded) return Refuse("withdraw_haveDone");
  if (data.Progress < 1) return Refuse("withdraw_deposit_tips");
  return true;
}

}  // namespace zorvik
