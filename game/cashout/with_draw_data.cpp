/*
 * Maintains the cash-out lists: starts them afresh, tops up the new-player offer and trims the
 * money records.
 */
#include "game/cashout/with_draw_data.h"

#include <algorithm>

#include "engine/clock.h"
#include "game/tables/table_manager.h"
#include "game/tables/withdraw_new_player_tbl.h"

namespace zorvik {

void WithDrawData::Init() {
  RedPocketRecordList.clear();
  WithDrawList.clear();
  NewPlayerDataList.clear();
  WithDrawLastSignTime = engine::DateTime{}.ToString("yyyy-MM-dd HH:mm:ss");
  // Has to follow the clearing above, since entries still in the list would count as offered.
  RefreshNewPlayerDataList();
}

// The pointers lead into NewPlayerDataList itself, so adding an entry to that list can invalidate
// them.
std::vector<WithDrawNewPlayerData*> WithDrawData::ValidNewPlayerList() {
  std::vector<WithDrawNewPlayerData*> valid;
  for (auto& entry : NewPlayerDataList)
    if (!entry.Rewarded) valid.push_back(&entry);
  return valid;
}

void WithDrawData::RefreshNewPlayerDataList() {
  size_t untaken = ValidNewPlayerList().size();
  if (untaken > 1) return;
  const auto* table = TableManager::GetTable<WithDrawNewPlayerTbl>();
  if (!table) return;
  for (const auto& row : table->list) {
    bool offered =
        std::any_of(NewPlayerDataList.begin(), NewPlayerDataList.end(),
                    [&row](const WithDrawNewPlayerData& entry) { return entry.id == row.id; });
    // Taken entries stay in the list, which is what keeps their rows from being offered again.
    if (offered) continue;
    NewPlayerDataList.push_back({row.id, 0, false});
    if (++untaken >= 2) return;
  }
}

void WithDrawData::CheckDate() {
  if (RedPocketRecordList.size() <= MaxRedPocketRecords) return;
  // With 53 records the first 3, the oldest, are erased and 50 remain.
  RedPocketRecordList.erase(RedPocketRecordList.begin(),
                            RedPocketRecordList.end() - MaxRedPocketRecords);
}

}  // namespace zorvik
