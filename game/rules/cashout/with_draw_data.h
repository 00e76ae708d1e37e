#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/json.h"
#include "game/rules/cashout/red_pocket_record.h"
#include "game/rules/cashout/with_draw_new_player_data.h"

namespace zorvik {

struct PlayerData;
struct WithDrawConfig;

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
  void AddRedPocketRecord(float money, int32_t type);
  // One counted rewarded video: every new-player entry, taken or not, fills by a random step.
  void AddProgress();

  // None when WithDrawLastSignTime is not a "yyyy-MM-dd HH:mm:ss" time.
  std::optional<engine::DateTime> getWithDrawLastSignTime() const;
  void setWithDrawLastSignTime(engine::DateTime now);

  // The first condition of the row that `player` does not meet, as (condition type, current
  // value), or (-1, -1) when every condition is met.
  std::pair<int, int> WithDrawTaskRecord(const WithDrawConfig& config,
                                         const PlayerData& player) const;

  // May this main-ladder row be taken now? Otherwise a toast tells the player why.
  bool CheckWithDrawIsValid(const WithDrawConfig& config, const PlayerData& player) const;
  // May this new-player entry be taken now? Otherwise a toast tells the player why.
  bool CheckNewPlayerWithDrawIsValid(const WithDrawNewPlayerData& data,
                                     const PlayerData& player) const;

  ZORVIK_FIELDS(WithDrawList, WithDrawLastSignTime, WithDrawSignCount, RedPocketRecordList,
                NewPlayerDataList)
};

}  // namespace zorvik
