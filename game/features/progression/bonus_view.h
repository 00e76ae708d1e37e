#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/features/progression/bonus_view_item.h"
#include "game/rules/progression/bonus_data.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

struct PlayerData;

// "ui_bonus": the dividend pool: yesterday's income of the network and of one building, today's
// latest joiners, the piggy bank's level, and a panel that explains the dividends. No arguments.
class BonusView : public UIBase {
 public:
  static constexpr size_t DetailTextCount = 7;

  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Button> FeedBtn;
  engine::Ref<engine::Button> DetailBtn;
  engine::Ref<engine::Button> DetailCloseBtn;
  engine::Ref<engine::GameObject> DetailPanel;
  std::vector<engine::Ref<engine::Text>> DetailTexts;  // title, then three headings and texts
  engine::Ref<engine::Text> LastIncome;
  engine::Ref<engine::Text> LastIncomeAverage;
  engine::Ref<engine::Text> BuildingNum;
  engine::Ref<engine::Slider> PigSlider;
  engine::Ref<engine::Image> PigIcon;
  engine::Ref<engine::Text> PigLevel;
  engine::Ref<engine::GameObject> Grid;
  engine::Prefab ItemTemplate;  // one joiner entry, made under Grid
  float RowSpacing = 100;       // entries stack down from the top of Grid

  void Init() override;
  void OnEnter(const UIArgs& obj) override;

  void OnClickBack();
  void OnClickFeed();
  void OnClickBonusDetailBtn();
  void OnClickBonusDetailCloseBtn();
  void BindData();
  // Shows `list` after the entries on show; a shorter list than the one shown replaces it.
  void UpdateDetails(const std::vector<BonusData::BonusPlayerInfo>& list);

  const std::vector<engine::Ref<BonusViewItem>>& Entries() const { return _items; }

 private:
  void ClearEntries();
  void AddEntry(const BonusData::BonusPlayerInfo& info);

  PlayerData* _player = nullptr;
  std::vector<engine::Ref<BonusViewItem>> _items;
};

}  // namespace zorvik
