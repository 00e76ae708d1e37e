/*
 * Lists the heroes of the table in a scrolling grid and shows how far the player's level has come.
 * Each entry to the view destroys the old entries, fetches the player and then binds, because
 * BindValue needs the player and places entries by the count in _items. The same pass picks the
 * hero for the circle and fills the dividend texts. The dividend parts are shown or hidden last,
 * according to InAudit.
 */
#include "game/features/progression/hand_book_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/features/grid/current_player.h"
#include "game/rules/common/text_format.h"
#include "game/rules/common/utils.h"
#include "game/rules/records/public_data.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/hero_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void HandBookView::Init() {
  BindClick(BonusBtn, this, &HandBookView::ClickBonus);
  BindClick(CloseBtn, this, &HandBookView::ClickClose);
}

void HandBookView::OnEnter(const UIArgs& obj) {
  UIBase::OnEnter(obj);
  ClearView();
  _player = CurrentPlayer();
  BindValue();
  // Under review the dividend parts stay hidden.
  bool shown = !InAudit();
  SetShown(EveryDayObj, shown);
  SetShown(Title, shown);
  SetShown(Slider, shown);
  SetShown(Desc, shown);
  SDKManager::PlayBannerAd();
}

void HandBookView::ClearView() {
  for (auto& item : _items)
    if (HandBookItem* entry = item.Get()) engine::Destroy(entry->Owner());
  _items.clear();
}

void HandBookView::BindValue() {
  if (!_player) return;
  engine::GameObject* grid = Grid.Get();
  const auto* heroes = TableManager::GetTable<HeroTbl>();
  AtlasManager* atlas = AtlasManager::Instance();
  if (heroes && grid && MainHandbook) {
    // At least one column, as the count is a divisor below. Rows are rounded up: 10 heroes in 4
    // columns give (10 + 3) / 4 = 3.
    int columns = std::max(Columns, 1);
    // The list is as tall as its rows, and at least as tall as the area it scrolls in.
    auto rows = static_cast<float>((heroes->list.size() + columns - 1) / columns);
    float viewport = ScrollRect ? ScrollRect->Owner()->Size.y : 0;
    grid->Size.y = std::max(viewport, rows * CellSize.y);
    for (const HeroConfig& row : heroes->list) {
      engine::GameObject* object = engine::Instantiate(MainHandbook, grid);
      auto* item = object ? object->GetComponent<HandBookItem>() : nullptr;
      if (!item) continue;
      // Taken from the entries made so far and not from the table row, so a row whose entry could
      // not be made leaves no gap.
      auto index = static_cast<int>(_items.size());
      // Columns are centred on Grid and rows run down from its top. With 4 columns of 150 the
      // first is at -1.5 * 150 = -225 and the last at 225. With 3 rows of 210 in a grid 630 tall
      // the rows are at 210, 0 and -210.
      object->LocalPosition = {
          (static_cast<float>(index % columns) - (columns - 1) / 2.0f) * CellSize.x,
          grid->Size.y / 2 - CellSize.y / 2 - static_cast<float>(index / columns) * CellSize.y, 0};
      object->SetActive(true);
      object->SetName(std::to_string(row.Level) + "_" + row.Name);
      item->BindValue(row, *_player);
      _items.emplace_back(item);
    }
    // The circle shows the strongest hero reached, or the first one before any.
    const HeroConfig* shown = heroes->list.empty() ? nullptr : &heroes->list.front();
    // The table need not be sorted for levels above the first row's. On equal levels the later row
    // wins because of the >=.
    for (const HeroConfig& row : heroes->list)
      if (row.Level <= _player->Level && row.Level >= shown->Level) shown = &row;
    if (CircleMonster && atlas && shown)
      CircleMonster->SetSprite(atlas->GetRoleSprite(shown->ImageName));
  }
  // Done after the grid has its new height, which sets where the top is.
  if (ScrollRect) ScrollRect->ScrollToTop();

  auto maxLevel = Config::Get<int32_t>("MaxLv", 999);
  float value =
      maxLevel > 0 ? static_cast<float>(_player->Level) / static_cast<float>(maxLevel) : 0.0f;
  if (Slider) Slider->SetValue(value);
  if (ProgressRate) {
    // Rounded to hundredths of a percent, ties to even.
    auto percent = static_cast<float>(std::nearbyint(double{value} * 100 * 100) / 100);
    // For level 37 of 999 the share is 0.037037, which becomes 370.37, rounds to 370 and is shown
    // as 3.7 percent.
    ProgressRate->SetText(Utils::GetString(percent) + "%");
  }
  DataManager* data = DataManager::Instance();
  if (EveryDayMoney && data && data->PublicData())
    EveryDayMoney->SetText(FloatText(data->PublicData()->BonusData.OneBuildingYesterdayIncome) +
                           "元");
  if (Desc) Desc->SetText(LocalizationManager::GetStringOf("bouns_get1"));
  if (Title) Title->SetText(LocalizationManager::GetStringOf("bouns_title4"));
}

void HandBookView::ClickClose() {
  CloseView();
}

void HandBookView::ClickBonus() {
  ShowView("ui_bonus");
}

}  // namespace zorvik
