/*
 * Fills a fixed set of row items from the level-up table and shows the player's level and
 * experience above them. OnEnter pairs sorted row i with item i, scrolls if this is a fresh
 * opening, then binds the header. A claim made in an item comes back through RewardFinish, which
 * redraws the header alone because the item has already redrawn itself.
 */
#include "game/features/progression/level_up_reward_view.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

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
  // Stable, so rows of equal level keep their table order.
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
  // The items keep this callback, so it goes through a Ref and does nothing when the view can no
  // longer be reached.
  engine::Ref<LevelUpRewardView> self(this);
  for (size_t i = 0; i < Items.size(); ++i) {
    LevelUpRewardItem* item = Items[i].Get();
    if (!item) continue;
    item->Owner()->SetActive(i < rows.size());
    if (i < rows.size())
      item->Init(rows[i], [self] {
        if (LevelUpRewardView* view = self.Get()) view->RewardFinish();
      });
  }
  // Comes after the items are bound and switched on or off, since the scroll goes to one of them.
  // Clearing the flag makes a later entry without a close keep the list's position.
  if (std::exchange(_openAtFirstClaimable, false))
    if (PlayerData* player = CurrentPlayer()) ShowRow(RowToShow(rows, *player));
  BindValue();
  SDKManager::PlayBannerAd();
}

// Rows descend, so each unreached row overwrites the last and the lowest one remains. With levels
// 30, 20, 10 and a player at 20 who has claimed 20, the result is index 2 (level 10); once 10 is
// claimed too, it is index 0 (level 30).
size_t LevelUpRewardView::RowToShow(const std::vector<LevelUpConfig>& rows,
                                    const PlayerData& player) {
  const auto& claimed = player.LevelUpRewardData.RewardRecords;
  auto isClaimed = [&](const LevelUpConfig& row) {
    return std::find(claimed.begin(), claimed.end(), row.Level) != claimed.end();
  };
  std::optional<size_t> nextToReach;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (player.PlayerLevel < rows[i].Level)
      nextToReach = i;
    else if (!isClaimed(rows[i]))
      return i;
  }
  return nextToReach.value_or(0);
}

void LevelUpRewardView::ShowRow(size_t index) {
  engine::ScrollRect* scroll = Scroll.Get();
  if (!scroll) return;
  if (index < Items.size())
    if (LevelUpRewardItem* item = Items[index].Get()) {
      scroll->ScrollChildToTop(*item->Owner());
      return;
    }
  scroll->ScrollToTop();
}

void LevelUpRewardView::BindValue() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  std::string level = std::to_string(player->PlayerLevel);
  if (Level1) Level1->SetText(level);
  if (Level2) Level2->SetText(level);
  if (Exp) Exp->SetValue(player->GetExpRatio());
}

// Only closing by this button arms the scroll for the next opening.
void LevelUpRewardView::ClickClose() {
  _openAtFirstClaimable = true;
  CloseView();
}

}  // namespace zorvik
