/*
 * Shows the piggy bank and feeds it. Level and experience live in the player's record and the
 * level table gives the cost and bar length, so each display step looks up the current row afresh.
 * A feeding runs in a fixed order: check, read the cost, add experience, spend the coins, redraw.
 * The static helpers need no open view, so other code can draw the pig or add experience too.
 */
#include "game/features/progression/pig_view.h"

#include <algorithm>
#include <string>

#include "game/features/grid/current_player.h"
#include "game/rules/common/notices.h"
#include "game/rules/records/public_data.h"
#include "game/rules/tables/pig_level_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
// An empty table counts as none, so callers need a single null test before using its rows or
// highest level.
const PigLevelTbl* Table() {
  const auto* table = TableManager::GetTable<PigLevelTbl>();
  return table && !table->list.empty() ? table : nullptr;
}
}  // namespace

const PigLevelConfig* PigView::CurrentRow(const PlayerData& player) {
  const PigLevelTbl* table = Table();
  return table ? table->RowOf(player.PigLevel) : nullptr;
}

float PigView::ExpRatio(const PlayerData& player) {
  const PigLevelConfig* row = CurrentRow(player);
  // Without a row, or with a bar of no length, the ratio is 0, which also avoids a division by
  // zero.
  if (!row || row->needAdCoin <= 0) return 0;
  return static_cast<float>(player.PigExp) / static_cast<float>(row->needAdCoin);
}

engine::SpritePtr PigView::CurrentSprite(const PlayerData& player) {
  const PigLevelTbl* table = Table();
  AtlasManager* atlas = AtlasManager::Instance();
  if (!table || !atlas) return nullptr;
  return atlas->GetSprite(PigSprite(player.PigLevel, table->MaxLevel()));
}

// With 41 levels and five looks, level 10 gives 9 * 4 / 40 = 0, look 1; level 11 gives 10 * 4 / 40
// = 1, look 2; only level 41 reaches look 5. The product is taken in 64 bits so a large level
// cannot overflow it. Levels outside the range take the nearest end, and a table of one level uses
// look 1.
std::string PigView::PigSprite(int32_t level, int32_t maxLevel) {
  // Even stretches from the first look at level 1 to the last at the highest level.
  int look = 1;
  if (maxLevel > 1)
    look = 1 + static_cast<int>(int64_t{std::clamp(level, 1, maxLevel) - 1} * (PigLooks - 1) /
                                (maxLevel - 1));
  return "ui_icon_pig_" + std::to_string(std::clamp(look, 1, PigLooks));
}

// Changes the record in memory only and does not save it; without a table nothing is added.
void PigView::GetExp(PlayerData& player, int32_t exp) {
  if (const PigLevelTbl* table = Table()) table->AddExp(player.PigLevel, player.PigExp, exp);
}

void PigView::GetExp(int32_t exp) {
  if (PlayerData* player = CurrentPlayer()) GetExp(*player, exp);
}

void PigView::Init() {
  BindClick(FeedBtn, this, &PigView::ClickFeedBtn);
  BindClick(CloseBtn, this, &PigView::ClickClose);
}

void PigView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  BindValue();
  SDKManager::PlayBannerAd();
}

// Settles the bar before drawing, so a bar left full shows as the next level where the table
// allows the rise.
void PigView::BindValue() {
  GetExp(0);
  ShowValues();
}

void PigView::ShowValues() {
  PlayerData* player = CurrentPlayer();
  DataManager* data = DataManager::Instance();
  if (!player) return;
  if (DescGetMoney && data && data->PublicData())
    DescGetMoney->SetText(LocalizationManager::GetStringFormatOf(
        "pig_fenhong", {data->PublicData()->BonusData.OneBuildingYesterdayIncome}));
  if (Lv) Lv->SetText(std::to_string(player->PigLevel));
  const PigLevelConfig* row = CurrentRow(*player);
  if (Slider)
    Slider->SetValue(row && row->needAdCoin > 0
                         ? static_cast<float>(player->PigExp) / static_cast<float>(row->needAdCoin)
                         : 0.0f);
  if (DescCost)
    DescCost->SetText(LocalizationManager::GetStringFormatOf(
        "pig_food", {player->AdCoin, row ? row->costAdCoin : 0}));
  if (PigIcon) PigIcon->SetSprite(CurrentSprite(*player));
}

void PigView::ClickFeedBtn() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  // Each refusal returns before anything is spent or added; a notice explains it except when the
  // press is ignored.
  switch (player->CheckPigFeed()) {
    case PlayerData::EPigFeed::Ignored:
      return;
    case PlayerData::EPigFeed::NotEnoughCoins: {
      const PigLevelConfig* row = CurrentRow(*player);
      ShowNotice(LocalizationManager::GetStringFormatOf(
          "adCion_NotEnough", {row ? row->costAdCoin : 0, player->AdCoin}));
      return;
    }
    case PlayerData::EPigFeed::TopBarFull:
      ShowNotice(LocalizationManager::GetStringOf("pig_up3"));
      return;
    case PlayerData::EPigFeed::Allowed:
      break;
  }
  // Read before the experience is added: that may raise the level, and CurrentRow would then give
  // the next level's cost. The same number is both the experience gained and the price paid.
  int32_t cost = CurrentRow(*player)->costAdCoin;
  GetExp(*player, cost);
  GetExp(*player, 0);
  // Spending saves the record, with the experience the coins bought.
  player->ChangeAdCoin(-cost);
  // The bar was settled above, so drawing alone is enough here.
  ShowValues();
}

void PigView::ClickClose() {
  CloseView();
}

}  // namespace zorvik
