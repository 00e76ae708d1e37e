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
const std::vector<PigLevelConfig>* Rows() {
  const auto* table = TableManager::GetTable<PigLevelTbl>();
  return table && !table->list.empty() ? &table->list : nullptr;
}

// The highest level the pig can hold: one below the last row's.
int32_t MaxLevel(const std::vector<PigLevelConfig>& rows) {
  return rows.back().level - 1;
}
}  // namespace

const PigLevelConfig* PigView::CurrentRow(const PlayerData& player) {
  const auto* rows = Rows();
  if (!rows || player.PigLevel < 1 || static_cast<size_t>(player.PigLevel) > rows->size())
    return nullptr;
  return &(*rows)[static_cast<size_t>(player.PigLevel) - 1];
}

float PigView::ExpRatio(const PlayerData& player) {
  const PigLevelConfig* row = CurrentRow(player);
  if (!row || row->needAdCoin <= 0) return 0;
  return static_cast<float>(player.PigExp) / static_cast<float>(row->needAdCoin);
}

engine::SpritePtr PigView::CurrentSprite(const PlayerData& player) {
  const auto* rows = Rows();
  AtlasManager* atlas = AtlasManager::Instance();
  if (!rows || !atlas) return nullptr;
  return atlas->GetSprite(PigSprite(player.PigLevel, MaxLevel(*rows)));
}

std::string PigView::PigSprite(int32_t level, int32_t maxLevel) {
  // Even stretches from the first look at level 1 to the last at the highest level.
  int look = 1;
  if (maxLevel > 1)
    look = 1 + static_cast<int>(int64_t{std::clamp(level, 1, maxLevel) - 1} * (PigLooks - 1) /
                                (maxLevel - 1));
  return "ui_icon_pig_" + std::to_string(std::clamp(look, 1, PigLooks));
}

void PigView::GetExp(PlayerData& player, int32_t exp) {
  const auto* rows = Rows();
  if (!rows) return;
  int32_t max = MaxLevel(*rows);
  while (const PigLevelConfig* row = CurrentRow(player)) {
    int32_t need = row->needAdCoin - player.PigExp;
    if (need <= 0) {
      int32_t next = std::min(player.PigLevel + 1, max);
      // A row that needs nothing at the highest level would settle forever.
      bool settled = next == player.PigLevel && player.PigExp == 0;
      player.PigLevel = next;
      player.PigExp = 0;
      if (settled) return;
      continue;
    }
    if (exp < 1) return;
    if (exp < need) {
      player.PigExp += exp;
      return;
    }
    player.PigLevel = std::min(player.PigLevel + 1, max);
    player.PigExp = 0;
    exp -= need;
  }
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
  const auto* rows = Rows();
  if (!player || !rows || player->PigLevel >= rows->back().level) return;
  const PigLevelConfig* row = CurrentRow(*player);
  if (!row) return;
  int32_t cost = row->costAdCoin;
  if (player->AdCoin < cost) {
    ShowNotice(LocalizationManager::GetStringFormatOf("adCion_NotEnough", {cost, player->AdCoin}));
    return;
  }
  if (player->PigLevel >= MaxLevel(*rows) && player->PigExp + cost >= row->needAdCoin) {
    ShowNotice(LocalizationManager::GetStringOf("pig_up3"));
    return;
  }
  GetExp(*player, cost);
  GetExp(*player, 0);
  // Spending saves the record, with the experience the coins bought.
  player->ChangeAdCoin(-cost);
  ShowValues();
}

void PigView::ClickClose() {
  CloseView();
}

}  // namespace zorvik
