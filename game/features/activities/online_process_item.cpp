/*
 * Labels today's online rewards and sets the bar that leads to them. BindValue walks the table
 * rows, collecting their minutes as it goes, and then gives Fill those minutes and the whole
 * minutes played. The marks are not evenly spaced, so Fill interpolates between two neighbouring
 * marks.
 */
#include "game/features/activities/online_process_item.h"

#include <algorithm>
#include <string>

#include "game/rules/records/player_data.h"
#include "game/rules/tables/sign_online_reward_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

float OnlineProcessItem::Fill(int64_t minutes, const std::vector<int32_t>& needs) {
  if (needs.empty()) return 0;
  int reached = -1;
  // The last need that is met wins, which relies on needs being in rising order.
  for (size_t i = 0; i < needs.size() && i < Marks.size(); ++i)
    if (minutes >= needs[i]) reached = static_cast<int>(i);
  size_t last = std::min(needs.size(), Marks.size()) - 1;
  if (reached == static_cast<int>(last)) return Marks[last];
  // Before the first reward the bar grows towards Marks[0]: 2 minutes of 5 give 0.4 * 0.075 =
  // 0.03.
  if (reached < 0)
    return needs[0] > 0 ? static_cast<float>(minutes) / static_cast<float>(needs[0]) * Marks[0] : 0;
  auto k = static_cast<size_t>(reached);
  float span = static_cast<float>(needs[k + 1] - needs[k]);
  float part = span > 0 ? static_cast<float>(minutes - needs[k]) / span : 0;
  // With needs of 10 and 20, 15 minutes is half way from 0.075 to 0.35, which gives 0.2125.
  return Marks[k] + part * (Marks[k + 1] - Marks[k]);
}

void OnlineProcessItem::BindValue(const PlayerData& player) {
  const SignData& sign = player.SignData;
  const auto* table = TableManager::GetTable<SignOnlineRewardTbl>();
  std::vector<int32_t> needs;
  AtlasManager* atlas = AtlasManager::Instance();
  for (size_t i = 0; table && i < RewardCount && i < table->list.size(); ++i) {
    const SignOnlineRewardConfig& row = table->list[i];
    // Collected even when the item is missing, so the bar's scale does not depend on which items
    // are set.
    needs.push_back(row.min);
    OnlineRewardItem* item = i < Items.size() ? Items[i].Get() : nullptr;
    if (!item) continue;
    if (item->Time) item->Time->SetText(std::to_string(row.min) + "分钟");
    if (item->Num) item->Num->SetText(std::to_string(row.rewardCount));
    // Claims are recorded by the row's minutes, not by its position.
    bool claimed = std::find(sign.OnlineRewardGet.begin(), sign.OnlineRewardGet.end(), row.min) !=
                   sign.OnlineRewardGet.end();
    SetShown(item->Gou, claimed);
    if (atlas) {
      if (claimed)
        atlas->SetImageGray(item->Icon.Get());
      else
        atlas->SetImageNormal(item->Icon.Get());
    }
  }
  // Seconds become whole minutes with the rest dropped: 119 seconds count as 1.
  if (OnlineProcess)
    OnlineProcess->SetFillAmount(Fill(static_cast<int64_t>(sign.OnlineTime / 60), needs));
}

}  // namespace zorvik
