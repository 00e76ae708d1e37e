/*
 * Switches a grid cell between its three looks and keeps battle slot Index in step with it. Init
 * stores type, level and subtype first, then runs the matching display method, which works from
 * those fields. A merge runs from LevelUp through PlayEff into the MergeStep routine, so the level
 * changes only once the effect has had its time. A tap on a bag runs from OnClickBag to the money
 * pop-up, whose callbacks lead to ClearBag; that empties the cell through the container and saves.
 */
#include "game/features/grid/package_item.h"

#include <string>

#include "engine/random.h"
#include "engine/ui/button.h"
#include "game/features/battle/battle_manager.h"
#include "game/features/grid/current_player.h"
#include "game/features/grid/package_item_container.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/hero_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void PackageItem::Awake() {
  _atlas = AtlasManager::Instance();
  _lang = LocalizationManager::Instance();
}

// Falls back to the global instance while the reference taken in Awake is unset. The result can
// still be null, so callers check it.
AtlasManager* PackageItem::Atlas() const {
  return _atlas ? _atlas.Get() : AtlasManager::Instance();
}

void PackageItem::Init(ItemType type, int level, int subType) {
  CurrentType = type;
  Level = level;
  SubType = subType;
  switch (type) {
    case ItemType::Cell:
      HideItemTrans();
      break;
    case ItemType::Item:
      ShowItemTrans();
      break;
    case ItemType::Bag:
      BindRedBagValue(subType);
      break;
  }
}

void PackageItem::SetTopImageTouchable(bool touchable) {
  if (engine::Image* top = TopImage.Get()) top->RaycastTarget = touchable;
}

void PackageItem::ShowLevelBadge() {
  SetShown(LevelObj, true);
  if (engine::Text* label = LevelLabel.Get()) label->SetText(std::to_string(Level));
}

// Works on battle slot Index, so Index must be assigned before a cell is first emptied; otherwise
// another slot's hero would be hidden.
void PackageItem::HideItemTrans() {
  SetShown(LevelObj, false);
  if (engine::Image* top = TopImage.Get()) top->Owner()->SetActive(false);
  SetTopImageTouchable(false);
  if (BattleManager* battle = BattleManager::Instance()) battle->HideHero(Index);
}

// The hero is generated from the stored Level, so callers set Level first, as Init and the
// container's AddItem do.
void PackageItem::ShowItemTrans() {
  if (BattleManager* battle = BattleManager::Instance()) battle->GenerateHero(Index, Level);
  ShowLevelBadge();
  SetTopImageTouchable(false);
}

void PackageItem::BindRedBagValue(int subType) {
  (void)subType;
  if (engine::Image* top = TopImage.Get()) {
    top->Owner()->SetActive(true);
    auto* button = top->Owner()->GetComponent<engine::Button>();
    if (!button) button = top->Owner()->AddComponent<engine::Button>();
    // The button stays on the cell and is reused by the next bag. Without this reset each earlier
    // bag would leave a listener behind, and one tap would run OnClickBag several times.
    button->OnClick.RemoveAllListeners();
    engine::Ref<PackageItem> self(this);
    button->OnClick.AddListener([self] {
      if (PackageItem* cell = self.Get()) cell->OnClickBag();
    });
    if (AtlasManager* atlas = Atlas()) top->SetSprite(atlas->GetSprite(BagSp_1));
    button->TargetGraphic = nullptr;
  }
  SetShown(LevelObj, false);
  SetTopImageTouchable(true);
  _clickBag = true;
}

// Looks up the hero row by the cell's current Level; null when no row has that level or there is
// no atlas.
engine::SpritePtr PackageItem::GetItemSprite() const {
  int level = Level;
  const HeroConfig* row = TableManager::GetConfig<HeroTbl, HeroConfig>(
      [level](const HeroConfig& hero) { return hero.Level == level; });
  AtlasManager* atlas = Atlas();
  if (!row || !atlas) return nullptr;
  return atlas->GetRoleSprite(row->ImageName);
}

void PackageItem::ShowOutLine() {
  SetShown(OutLine, true);
}

void PackageItem::HideOutLine() {
  SetShown(OutLine, false);
}

void PackageItem::PlayEff(std::function<void()> onFinish) {
  // Fetched before the level rises, so both effect pictures show the old level: in a merge to
  // level 4 they show level 3.
  engine::SpritePtr sprite = GetItemSprite();
  if (engine::Image* image = Image1.Get()) image->SetSprite(sprite);
  if (engine::Image* image = Image2.Get()) image->SetSprite(sprite);
  if (engine::Animator* effect = MergeEff.Get()) {
    effect->Owner()->SetActive(true);
    effect->Play(MergeEffState);
  }
  StartRoutine(MergeStep(std::move(onFinish)));
}

void PackageItem::LevelUp(std::function<void()> onFinish) {
  PlayEff(std::move(onFinish));
}

engine::Routine PackageItem::MergeStep(std::function<void()> onFinish) {
  co_await engine::WaitForSeconds(MergeSeconds);
  if (engine::Animator* effect = MergeEff.Get()) effect->Owner()->SetActive(false);
  // Until this point the cell still reports its old level. The battle hero and the badge follow
  // the new one, and onFinish runs last so that it finds the finished state.
  ++Level;
  if (BattleManager* battle = BattleManager::Instance()) battle->LevelUpHero(Index);
  ShowLevelBadge();
  if (onFinish) onFinish();
}

void PackageItem::OnClickBag() {
  if (!_clickBag || (CurrentType != ItemType::Bag && SubType != 0)) return;
  // A crowded grid pays from the smaller range, so bags are worth taking early.
  int bags = PackageItemContainer::Instance().GetBagCount();
  // The tapped bag is still on the grid and counts itself: one or two bags select the RedBagMore
  // keys, three or more the RedBagLess keys.
  const char* minKey = bags <= 2 ? "RedBagMoreMin" : "RedBagLessMin";
  const char* maxKey = bags <= 2 ? "RedBagMoreMax" : "RedBagLessMax";
  int amount = engine::Random::Range(Config::Get<int32_t>(minKey), Config::Get<int32_t>(maxKey));
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  engine::Ref<PackageItem> self(this);
  std::function<void()> clear = [self] {
    if (PackageItem* cell = self.Get()) cell->ClearBag();
  };
  ui->ShowUI("ui_getmoney", {amount, EGetMoneyType::Board, std::function<void()>(), clear, clear});
}

void PackageItem::ClearBag() {
  PackageItemContainer::Instance().ClearItemByIndex(Index);
  // Makes further taps do nothing until BindRedBagValue arms the cell for a new bag.
  _clickBag = false;
  SetTopImageTouchable(false);
  SaveCurrentPlayer();
}

}  // namespace zorvik
