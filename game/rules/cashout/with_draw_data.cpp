/*
 * Keeps the saved cash-out state: resets it, tops up the new-player offer, moves its progress and
 * trims the money records. Init must empty the lists before it refills the offer, because the
 * refill counts and skips entries already present. Adding a money record does not trim the list;
 * CheckDate does that.
 */
#include "game/rules/cashout/with_draw_data.h"

#include <algorithm>

#include "engine/clock.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/withdraw_new_player_tbl.h"
#include "game/rules/tables/withdraw_tbl.h"

namespace zorvik {

namespace {
constexpr std::string_view MomentFormat = "yyyy-MM-dd HH:mm:ss";
}

void WithDrawData::Init() {
  RedPocketRecordList.clear();
  WithDrawList.clear();
  NewPlayerDataList.clear();
  setWithDrawLastSignTime(engine::DateTime{});
  RefreshNewPlayerDataList();
}

// The pointers lead into NewPlayerDataList, so they go stale once Init clears it or a refresh
// appends to it.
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
    // Taken entries stay in the list and count here, which is what keeps their rows from being
    // offered again.
    bool offered =
        std::any_of(NewPlayerDataList.begin(), NewPlayerDataList.end(),
                    [&row](const WithDrawNewPlayerData& entry) { return entry.id == row.id; });
    if (offered) continue;
    NewPlayerDataList.push_back({row.id, 0, false});
    if (++untaken >= 2) return;
  }
}

void WithDrawData::CheckDate() {
  if (RedPocketRecordList.size() <= MaxRedPocketRecords) return;
  // The size test above keeps this subtraction inside the list; with 53 records the first 3 go.
  RedPocketRecordList.erase(RedPocketRecordList.begin(),
                            RedPocketRecordList.end() - MaxRedPocketRecords);
}

void WithDrawData::AddRedPocketRecord(float money, int32_t type) {
  RedPocketRecordList.emplace_back(money, type);
}

void WithDrawData::AddProgress() {
  for (auto& entry : NewPlayerDataList) {
    const WithDrawNewPlayerConfig* row = entry.Config();
    if (!row) continue;
    // The clamp makes 1 the exact full mark that the new-player check tests for.
    entry.Progress = std::clamp(entry.Progress + row->RandomResult(), 0.0f, 1.0f);
  }
}

std::optional<engine::DateTime> WithDrawData::getWithDrawLastSignTime() const {
  return engine::DateTime::ParseExact(WithDrawLastSignTime, MomentFormat);
}

void WithDrawData::setWithDrawLastSignTime(engine::DateTime now) {
  WithDrawLastSignTime = now.ToString(MomentFormat);
}

}  // namespace zorvik
