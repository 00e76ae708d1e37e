/*
 * Looks the table row up by id on each call, so the entry itself stores no pointer.
 */
#include "game/rules/cashout/with_draw_new_player_data.h"

#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/withdraw_new_player_tbl.h"

namespace zorvik {

const WithDrawNewPlayerConfig* WithDrawNewPlayerData::Config() const {
  return TableManager::GetConfig<WithDrawNewPlayerTbl, WithDrawNewPlayerConfig>(id);
}

}  // namespace zorvik
