#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/features/progression/hand_book_item.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

struct PlayerData;

// "ui_handbook": every hero of the hero table, greyed until reached, with the player's hero
// level as a share of the highest one and the dividend pay per building. No arguments.
class HandBookView : public UIBase {
 public:
  engine::Ref<engine::Button> BonusBtn;
  engine::Ref<engine::Button> CloseBtn;
  engine::Prefab MainHandbook;  // one entry, made under Grid
  engine::Ref<engine::GameObject> Grid;
  engine::Ref<engine::Image> CircleMonster;
  engine::Ref<engine::ScrollRect> ScrollRect;
  engine::Ref<engine::Text> ProgressRate;
  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::Text> Desc;
  engine::Ref<engine::Text> EveryDayMoney;
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::GameObject> EveryDayObj;
  // The entries' places: columns across Grid, rows down from its top.
  int Columns = 4;
  engine::Vec2 CellSize{150, 210};

  void Init() override;
  void OnEnter(const UIArgs& obj) override;

  void ClearView();
  void BindValue();
  void ClickClose();
  void ClickBonus();

  const std::vector<engine::Ref<HandBookItem>>& Entries() const { return _items; }

 private:
  PlayerData* _player = nullptr;
  std::vector<engine::Ref<HandBookItem>> _items;
};

}  // namespace zorvik
