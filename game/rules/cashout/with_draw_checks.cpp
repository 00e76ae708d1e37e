/*
 * Decides whether a cash-out may be taken now, on the main ladder or the new-player one, without
 * marking anything as taken. Each check stops at its first failure and shows that one reason, so
 * the order of the tests decides which toast the player sees.
 */
#include <algorithm>
#include <string>

#include "game/rules/cashout/with_draw_data.h"
#include "game/rules/records/player_data.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/withdraw_new_player_tbl.h"
#include "game/rules/tables/withdraw_tbl.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/tips_view.h"

namespace zorvik {

namespace {
// Gives false back so that a check can show its reason and fail in one return.
bool Refuse(const std::string& key) {
  TipsView::Show(LocalizationManager::GetStringOf(key));
  return false;
}
}  // namespace

bool WithDrawData::CheckWithDrawIsValid(const WithDrawConfig& config,
                                        const PlayerData& player) const {
  if (std::find(WithDrawList.begin(), WithDrawList.end(), config.id) != WithDrawList.end())
    return Refuse("withdraw_haveDone");
  const auto* table = TableManager::GetTable<WithDrawTbl>();
  // Main-ladder rows go one at a time: the table picks the next row from the ids already taken.
  // Null covers a missing table too.
  const WithDrawConfig* next = table ? table->FirstValidItem(WithDrawList) : nullptr;
  if (!next) return Refuse("withdraw_haveDone");
  if (next->id != config.id) return Refuse("withdraw_needPrior");
  if (WithDrawTaskRecord(config, player).first != -1) return Refuse("withdraw_deposit_tips");
  // Money counts 10000 to one unit of amount: an amount of 2 needs 20000, and exactly 20000
  // passes.
  if (static_cast<float>(player.Money) < config.amount * 10000.0f)
    return Refuse("not_sufficient_funds");
  return true;
}

bool WithDrawData::CheckNewPlayerWithDrawIsValid(const WithDrawNewPlayerData& data,
                                                 const PlayerData& player) const {
  const WithDrawNewPlayerConfig* row = data.Config();
  if (!row || player.Level < row->unlockLevel) return Refuse("withdraw_locked");
  if (data.Rewarded) return Refuse("withdraw_haveDone");
  if (data.Progress < 1) return Refuse("withdraw_deposit_tips");
  return true;
}

}  // namespace zorvik
