/*
 * Decides whether a withdrawal may go ahead, on the main ladder and on the new-player ladder. The
 * checks run in a fixed order and the first to fail shows its own message and answers false, so
 * the player sees one reason at a time. The records themselves are not changed here.
 */
#include <algorithm>
#include <string>

#include "game/cashout/with_draw_data.h"
#include "game/data/player_data.h"
#include "game/pages/tips_view.h"
#include "game/shell/localization_manager.h"
#include "game/tables/table_manager.h"
#include "game/tables/withdraw_new_player_tbl.h"
#include "game/tables/withdraw_tbl.h"

namespace zorvik {

namespace {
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
  const WithDrawConfig* next = table ? table->FirstValidItem(WithDrawList) : nullptr;
  if (!next) return Refuse("withdraw_haveDone");
  // Only the row that FirstValidItem picks may be taken now; a different one is refused until its
  // turn.
  if (next->id != config.id) return Refuse("withdraw_needPrior");
  if (WithDrawTaskRecord(config, player).first != -1) return Refuse("withdraw_deposit_tips");
  // Money counts 10000 to one unit of amount, so an amount of 2 needs 20000.
  if (static_cast<float>(player.Money) < config.amount * 10000.0f)
    return Refuse("not_sufficient_funds");
  return true;
}

bool WithDrawData::CheckNewPlayerWithDrawIsValid(const WithDrawNewPlayerData& data,
                                                 const PlayerData& player) const {
  const WithDrawNewPlayerConfig* row = data.Config();
  // An entry whose table row is missing counts as locked.
  if (!row || player.Level < row->unlockLevel) return Refuse("withdraw_locked");
  if (data.Rewarded) return Refuse("withdraw_haveDone");
  if (data.Progress < 1) return Refuse("withdraw_deposit_tips");
  return true;
}

}  // namespace zorvik
