#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/cashout/red_pocket_record.h"
#include "game/cashout/with_draw_new_player_data.h"

namespace zorvik {

// What the player has cashed out, the sign-in days of the sign condition, the new-player ladder
// and the money records shown in the record list.
struct WithDrawData {
  static constexpr size_t MaxRedPocketRecords = 50;

  std::vector<int32_t> WithDrawList;  // main-ladder ids taken, in the order taken
  std::string WithDrawLastSignTime;   // "yyyy-MM-dd HH:mm:ss"
  int32_t WithDrawSignCount = 0;
  std::vector<RedPocketRecord> RedPocketRecordList;  // oldest first
  std::vector<WithDrawNewPlayerData> NewPlayerDataList;

  // A fresh record: nothing taken, never signed, the new-player ladder offered.
  void Init();
  // The new-player entries not yet taken, in list order.
  std::vector<WithDrawNewPlayerData*> ValidNewPlayerList();
  // Tops the new-player offer up to two untaken entries; each table row is offered once.
  void RefreshNewPlayerDataList();
  // Keeps only the newest money records.
  void CheckDate();

  ZORVIK_FIELDS(WithDrawList, WithDrawLastSignTime, WithDrawSignCount, RedPocketRecordList,
                NewPlayerDataList)
};

}  // namespace zorvik
