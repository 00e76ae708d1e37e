/*
 * Spreads the reward rows of the level table over a fixed set of items and shows the player's
 * level and experience. On entry the rows are filtered and sorted, then each item gets the row of
 * its own index, with a callback to this view. After a claim handler has run, the callback rebinds
 * only the level and the bar, as the item refreshes itself.
 */
#include "game/features/progression/level_up_reward_view.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "game/features/grid/current_player.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

std::vector<LevelUpConfig> LevelUpRewardView::RewardRows() {
  std::vector<LevelUpConfig> rows;
  if (const auto* table = TableManager::GetTable<LevelUpTbl>())
    for (const LevelUpConfig& row : table->list)
      if (row.LevelUpRewardType >= 1) rows.push_back(row);
  // The sort is stable, so rows of equal level keep their table order.
  std::stable_sort(rows.begin(), rows.end(), [](const LevelUpConfig& a, const LevelUpConfig& b) {
    return a.Level > b.Level;
  });
  return rows;
}

void LevelUpRewardView::Init() {
  BindClick(CloseBtn, this, &LevelUpRewardView::ClickClose);
}

void LevelUpRewardView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  std::vector<LevelUpConfig> rows = RewardRows();
  if (rows.size() < Items.size())
    engine::Log::Error("LevelUpTbl has " + std::to_string(rows.size()) + " reward rows for the " +
                       std::to_string(Items.size()) +
                       " entries of the level-up rewards; the rest stay hidden");
  // The callbacks hold this reference and test it when called, so an item that outlives the view
  // does not reach a destroyed object.
  engine::Ref<LevelUpRewardView> self(this);
  for (size_t i = 0; i < Items.size(); ++i) {
    LevelUpRewardItem* item = Items[i].Get();
    if (!item) continue;
    // With 8 items and 6 rows, items 6 and 7 are switched off. Rows beyond the number of items are
    // not shown.
    item->Owner()->SetActive(i < rows.size());
    if (i < rows.size())
      item->Init(rows[i], [self] {
        if (LevelUpRewardView* view = self.Get()) view->RewardFinish();
      });
  }
  if (Scroll) Scroll->ScrollToTop();
  BindValue();
  SDKManager::PlayBannerAd();
}

void LevelUpRewardView::BindValue() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  std::string level = std::to_string(player->PlayerLevel);
  if (Level1) Level1->SetText(level);
  if (Level2) Level2->SetText(level);
  if (Exp) Exp->SetValue(player->GetExpRatio());
}

void LevelUpRewardView::ClickClose() {
  CloseView();
}

}  // namespace zorvik
