/*
 * Shows the dividend pool's figures, a stack of joiner rows and the pig's progress. Each entry to
 * the view fetches the player anew, destroys the old rows and fills everything from the public
 * record; the pig's ratio and sprite come from PigView. Rows are placed by the number already
 * tracked in _items, so that list must match what is on show. A second panel, hidden on entry,
 * gets its texts when it is opened.
 */
#include "game/features/progression/bonus_view.h"

#include <string>

#include "game/features/grid/current_player.h"
#include "game/features/progression/pig_view.h"
#include "game/rules/records/public_data.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
// The order must match DetailTexts, since key and label are paired by index alone.
constexpr const char* DetailKeys[BonusView::DetailTextCount] = {
    "bouns_detail_title",         "bouns_detail_notice1_title", "bouns_detail_notice1_desc",
    "bouns_detail_notice2_title", "bouns_detail_notice2_desc",  "bouns_detail_notice3_title",
    "bouns_detail_notice3_desc"};

}  // namespace

void BonusView::Init() {
  BindClick(CloseBtn, this, &BonusView::OnClickBack);
  BindClick(FeedBtn, this, &BonusView::OnClickFeed);
  BindClick(DetailBtn, this, &BonusView::OnClickBonusDetailBtn);
  BindClick(DetailCloseBtn, this, &BonusView::OnClickBonusDetailCloseBtn);
}

void BonusView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  _player = CurrentPlayer();
  // BindData only appends rows, so without this a reopened view would show the joiners of the last
  // visit as well.
  ClearEntries();
  SetShown(DetailPanel, false);
  BindData();
  SDKManager::PlayBannerAd();
}

void BonusView::BindData() {
  DataManager* data = DataManager::Instance();
  if (!data || !data->PublicData() || !_player) return;
  const BonusData& pool = data->PublicData()->BonusData;
  if (LastIncome)
    LastIncome->SetText(
        LocalizationManager::GetStringFormatOf("money_rule", {pool.YesterdayIncome}));
  if (LastIncomeAverage)
    LastIncomeAverage->SetText(
        LocalizationManager::GetStringFormatOf("bouns_fenhong", {pool.OneBuildingYesterdayIncome}));
  if (BuildingNum)
    BuildingNum->SetText(
        LocalizationManager::GetStringFormatOf("bouns_building_num", {pool.BonusBuildingNum}));
  // Walked backwards, so the last record in the pool gets the top row.
  for (auto info = pool.BonusPlayerInfos.rbegin(); info != pool.BonusPlayerInfos.rend(); ++info)
    AddEntry(*info);
  if (PigSlider) PigSlider->SetValue(PigView::ExpRatio(*_player));
  if (PigIcon) PigIcon->SetSprite(PigView::CurrentSprite(*_player));
  if (PigLevel) PigLevel->SetText(std::to_string(_player->PigLevel));
}

void BonusView::UpdateDetails(const std::vector<BonusData::BonusPlayerInfo>& list) {
  // An empty list changes nothing; the rows on show stay.
  if (list.empty()) return;
  if (list.size() < _items.size()) ClearEntries();
  for (const auto& info : list) AddEntry(info);
}

void BonusView::ClearEntries() {
  for (auto& item : _items)
    if (BonusViewItem* entry = item.Get()) engine::Destroy(entry->Owner());
  _items.clear();
}

void BonusView::AddEntry(const BonusData::BonusPlayerInfo& info) {
  engine::GameObject* grid = Grid.Get();
  engine::GameObject* object = grid ? engine::Instantiate(ItemTemplate, grid) : nullptr;
  if (!object) return;
  // Positions are measured from the middle of Grid. With a height of 600 and a spacing of 100 the
  // first row sits at 250, the next at 150, then 50. The row is added to _items only afterwards,
  // so the size is still its own index here.
  float top = grid->Size.y / 2 - RowSpacing / 2;
  object->LocalPosition = {0, top - RowSpacing * static_cast<float>(_items.size()), 0};
  object->SetActive(true);
  auto* item = object->GetComponent<BonusViewItem>();
  if (!item) return;
  item->BindData(info);
  _items.emplace_back(item);
}

void BonusView::OnClickBack() {
  CloseView();
}

void BonusView::OnClickFeed() {
  ShowView("ui_pig");
}

void BonusView::OnClickBonusDetailBtn() {
  SetShown(DetailPanel, true);
  // Both bounds are needed: the view may have fewer labels than there are keys, or more.
  for (size_t i = 0; i < DetailTexts.size() && i < DetailTextCount; ++i)
    if (engine::Text* text = DetailTexts[i].Get())
      text->SetText(LocalizationManager::GetStringOf(DetailKeys[i]));
}

void BonusView::OnClickBonusDetailCloseBtn() {
  SetShown(DetailPanel, false);
}

}  // namespace zorvik
