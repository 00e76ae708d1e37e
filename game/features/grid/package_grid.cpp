/*
 * Runs the hero grid: buying heroes for energy, dragging them to move, swap, merge or sell, and
 * giving out timed money items, energy and hints. OnBeginDrag picks the source cell, Drop chooses
 * the action from what lies under the pointer, and the cells then change in place.
 * PackageItemContainer keeps an index over the same cells, so changes to them are followed by
 * RefreshPackageDic, at once or in the callback that completes them. Odds, amounts and purchase
 * levels come from the HeroConfig row of the player's current level, so raising that level changes
 * all later rolls.
 */
#include "game/features/grid/package_grid.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/random.h"
#include "engine/ui/rect_utility.h"
#include "game/features/battle/main_page_effects.h"
#include "game/features/grid/current_player.h"
#include "game/features/grid/package_item_container.h"
#include "game/rules/activities/seven_goal_type.h"
#include "game/rules/common/utils.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/records/e_reward_type.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/hero_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/audio_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

namespace {
// Finds the row by its Level value, not its position, and gives null when no row has that level;
// callers then skip their roll or reward.
const HeroConfig* HeroRow(int level) {
  return TableManager::GetConfig<HeroTbl, HeroConfig>(
      [level](const HeroConfig& row) { return row.Level == level; });
}

void PlayFullScreenAd() {
  if (SDKManager* sdk = SDKManager::Instance()) sdk->PlayFullScreenAd([](bool) {});
}

float FrameSeconds() {
  return static_cast<float>(engine::Engine::Current().DeltaTime());
}
}  // namespace

void PackageGrid::Awake() {
  if (engine::Button* buy = BuyBtn.Get())
    _buyListener = buy->OnClick.AddListener([this] { OnClickBuyBtn(); });
}

void PackageGrid::OnDestroy() {
  if (engine::Button* buy = BuyBtn.Get()) buy->OnClick.RemoveListener(_buyListener);
}

void PackageGrid::Start() {
  InitValues();
  RefreshBuyItemInfo();
}

void PackageGrid::InitValues() {
  _itemContainer = &PackageItemContainer::Instance();
  // The container needs the cells before it can fill them from the package.
  _itemContainer->Init(Cells);
  _itemContainer->InitPackage();
  _moneyItemMaxTime = static_cast<float>(GetMoneyItemTime());
  _maxEnergy = Config::Get<int32_t>("MaxEnergy");
  _createEnergyMaxTime = static_cast<float>(Config::Get<int32_t>("CreateEnergyTime"));
  GuideStopSeconds = Config::Get<int32_t>("GuideStopSeconds");
  GuideMaxLevel = Config::Get<int32_t>("GuideMaxLevel");
  RewardEnergLevel = Config::Get<int32_t>("RewardEnergLevel");
  SetShown(MergeGuide, false);
  SetShown(BuyGuide, false);
}

const HeroConfig* PackageGrid::CurrentHeroRow() const {
  PlayerData* player = CurrentPlayer();
  return player ? HeroRow(player->Level) : nullptr;
}

int PackageGrid::GetMoneyItemTime() const {
  return engine::Random::Range(Config::Get<int32_t>("PackageMoneyTimeMin"),
                               Config::Get<int32_t>("PackageMoneyTimeMax"));
}

int PackageGrid::GetNextBuyLevel() const {
  const HeroConfig* row = CurrentHeroRow();
  if (!row) return 1;
  // The lower bound of 1 keeps the level usable as a one-based position in the hero table.
  return std::max(1, Utils::RandomRange(row->BuyLevelMin, row->BuyLevelMax));
}

void PackageGrid::RefreshBuyItemInfo() {
  // The level is drawn ahead of the purchase, so the label and icon show exactly what the next
  // click will give. It stays fixed until that purchase succeeds.
  _currentBuyLevel = GetNextBuyLevel();
  if (engine::Text* label = BuyItemLabel.Get())
    label->SetText(LocalizationManager::GetStringFormatOf("buy_nextLevel", {_currentBuyLevel}));
  const auto* heroes = TableManager::GetTable<HeroTbl>();
  engine::Image* icon = ItemIcon.Get();
  AtlasManager* atlas = AtlasManager::Instance();
  // The icon is looked up by position, so level 3 reads entry 2. This relies on the table listing
  // levels in order from 1; a position past the end keeps the old icon.
  size_t position = static_cast<size_t>(_currentBuyLevel - 1);
  if (icon && atlas && heroes && position < heroes->list.size())
    icon->SetSprite(atlas->GetRoleSprite(heroes->list[position].ImageName));
}

void PackageGrid::OnClickBuyBtn() {
  SetShown(BuyGuide, false);
  // Any click restarts the wait for the buy hint, even one that ends without a purchase.
  _buyTime = 0;
  // The ad roll comes before the room and energy checks, so a click that buys nothing can also
  // show an ad.
  CheckBuyFullAd();
  if (AudioManager* audio = AudioManager::Instance()) audio->Buy();
  if (!_itemContainer) return;
  // True means there is at least one free cell.
  if (!_itemContainer->CheckPackageEmpty()) {
    ShowView("ui_tipsView", {LocalizationManager::GetStringOf("tipsView_full")});
    return;
  }
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  if (player->Energy > 0) {
    player->UseEnergy(1);
    player->TaskData.AddTaskCount(ETaskType::Tower, 1);
    // Uses the level already shown on the button; the next one is drawn only after this hero is
    // placed.
    _itemContainer->AddItem(_currentBuyLevel, 0);
    _itemContainer->RefreshPackageDic();
    RefreshBuyItemInfo();
  } else {
    ShowView("ui_getFreeEnergy");
  }
}

void PackageGrid::CheckBuyFullAd() {
  if (const HeroConfig* row = CurrentHeroRow(); row && Utils::RandomResult(row->BuyFSAdRate))
    PlayFullScreenAd();
}

void PackageGrid::CheckMergeFullAd() {
  if (const HeroConfig* row = CurrentHeroRow(); row && Utils::RandomResult(row->MergeFSAdPro))
    PlayFullScreenAd();
}

// Cells are named by their number. The whole name must be an integer: "12" gives 12, while "12a",
// an empty name or a number too large for int gives -1.
int PackageGrid::GetCellIndex(const engine::PointerEventData& eventData) const {
  const engine::RaycastResult& hit = eventData.CurrentRaycast;
  if (!hit.IsValid() || hit.Tag() != _cellTag) return -1;
  std::string name = hit.Name();
  int index = -1;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (error != std::errc() || end != name.data() + name.size()) return -1;
  return index;
}

void PackageGrid::OnBeginDrag(engine::PointerEventData& eventData) {
  const engine::RaycastResult& hit = eventData.CurrentRaycast;
  // The cooldown, counted down in Update, and the visible drag picture keep a second drag from
  // starting over the first.
  if (_dragTime > 0 || !hit.IsValid() || hit.Tag() != _cellTag || IsShown(DragItem)) return;
  _dragTime = DragCoolDownSeconds;
  // Cleared before the cell is looked up, so a rejected start cannot leave the previous drag's
  // cell as the source.
  _originalItem = nullptr;
  int index = GetCellIndex(eventData);
  if (index == -1 || !_itemContainer) return;
  PackageItem* cell = _itemContainer->GetItemByIndex(index);
  if (!cell || cell->CurrentType != ItemType::Item) {
    _isDraging = false;
    return;
  }
  _originalItem = cell;
  if (engine::GameObject* drag = DragItem.Get()) {
    if (auto* picture = drag->GetComponentInChildren<engine::Image>(true))
      picture->SetSprite(cell->GetItemSprite());
    drag->SetPosition(cell->Owner()->Position());
    drag->SetActive(true);
  }
  SetShown(SellObj, true);
  _isDraging = true;
}

void PackageGrid::OnDrag(engine::PointerEventData& eventData) {
  if (engine::GameObject* drag = DragItem.Get()) {
    engine::Vec3 world;
    if (engine::RectUtility::ScreenPointToWorldPointInRectangle(*drag, eventData.Position, world))
      drag->SetPosition(world);
  }
  PackageItem* original = _originalItem.Get();
  // Marks the other heroes of the dragged one's level, the cells where a drop would merge. The
  // marks stay until HideOutLines runs at the end of the drag.
  if (!original) return;
  for (const auto& ref : Cells) {
    PackageItem* cell = ref.Get();
    if (cell && cell != original && cell->CurrentType == ItemType::Item &&
        cell->Level == original->Level)
      cell->ShowOutLine();
  }
}

void PackageGrid::HideOutLines() {
  for (const auto& ref : Cells)
    if (PackageItem* cell = ref.Get()) cell->HideOutLine();
}

void PackageGrid::PutBack() {
  SetItemNormal(_originalItem.Get());
}

void PackageGrid::OnEndDrag(engine::PointerEventData& eventData) {
  HideDragParts();
  // Restarts the wait for the merge hint after a drag, whatever its outcome.
  _mergeTime = 0;
  PackageItem* original = _originalItem.Get();
  // The drag is over from here on, so what the drop opens (a sale, a merge reward) opens now.
  bool dropped = _isDraging;
  _isDraging = false;
  // Drop returns false when the hero went back to its own cell or hit no cell, and the index then
  // needs no refresh.
  if (dropped && original && !Drop(original, eventData)) return;
  if (_itemContainer) _itemContainer->RefreshPackageDic();
}

void PackageGrid::HideDragParts() {
  SetShown(DragItem, false);
  HideOutLines();
  SetShown(SellObj, false);
  SetShown(MergeGuide, false);
}

bool PackageGrid::Drop(PackageItem* original, const engine::PointerEventData& eventData) {
  const engine::RaycastResult& hit = eventData.CurrentRaycast;
  if (!hit.IsValid()) {
    PutBack();
    return true;
  }
  if (hit.Tag() == _sellTag) {
    // The hero stays in its cell while the sale view is open; the view's callbacks decide whether
    // it is removed.
    SellItem();
    return true;
  }
  PackageItem* target = hit.Tag() == _cellTag && _itemContainer
                            ? _itemContainer->GetItemByIndex(GetCellIndex(eventData))
                            : nullptr;
  if (!target || target == original) {
    PutBack();
    return false;
  }
  switch (target->CurrentType) {
    case ItemType::Cell:
      MoveItem(original, target);
      break;
    case ItemType::Bag:
      PutBack();
      break;
    case ItemType::Item:
      // Different levels swap places: a 3 dropped on a 5 leaves the 5 in the source cell. Equal
      // levels merge, except two at MaxLevel, which have no higher level to become and give a
      // reward instead.
      if (target->Level != original->Level)
        SwapItems(original, target);
      else if (target->Level == MaxLevel)
        MergeSameItem();
      else
        MergeItem(target);
      break;
  }
  return true;
}

void PackageGrid::MoveItem(PackageItem* from, PackageItem* to) {
  to->CurrentType = ItemType::Item;
  to->Level = from->Level;
  to->SubType = from->SubType;
  to->ShowItemTrans();
  // Must come last, since it zeroes the level and subtype that were just copied.
  SetItemCell(from);
}

void PackageGrid::SwapItems(PackageItem* first, PackageItem* second) {
  std::swap(first->Level, second->Level);
  std::swap(first->SubType, second->SubType);
  first->CurrentType = ItemType::Item;
  second->CurrentType = ItemType::Item;
  first->ShowItemTrans();
  second->ShowItemTrans();
}

void PackageGrid::SetItemNormal(PackageItem* item) {
  if (!item) return;
  item->CurrentType = ItemType::Item;
  item->ShowItemTrans();
}

// Turns a cell empty. The level is cleared along with the type, so no old level remains for later
// comparisons.
void PackageGrid::SetItemCell(PackageItem* item) {
  if (!item) return;
  item->CurrentType = ItemType::Cell;
  item->Level = 0;
  item->SubType = 0;
  item->HideItemTrans();
}

void PackageGrid::SellItem() {
  PackageItem* original = _originalItem.Get();
  if (!original) return;
  engine::Ref<PackageItem> sold(original);
  // The view may call back long after this method returns, so the callbacks hold references and
  // check them before use instead of keeping raw pointers.
  engine::Ref<PackageGrid> self(this);
  std::function<void()> onClose = [self, sold] {
    if (PackageGrid* grid = self.Get()) grid->SetItemNormal(sold.Get());
  };
  std::function<void()> onGet = [self, sold] {
    PackageGrid* grid = self.Get();
    if (!grid) return;
    grid->SetItemCell(sold.Get());
    if (grid->_itemContainer) grid->_itemContainer->RefreshPackageDic();
  };
  // For a sale the first argument is the hero's level, whereas CheckMergeRedPocket passes an
  // amount. The close callback comes before the one for taking the money.
  ShowView("ui_getmoney", {original->Level, EGetMoneyType::Sell, onClose, onGet});
}

// Pays out and counts the merge first, then empties the source cell and plays the effect on the
// target. The package index is refreshed only when that effect reports its end.
void PackageGrid::MergeItem(PackageItem* target) {
  PlayerData* player = CurrentPlayer();
  if (!player || !target) return;
  // Read before the effect starts, so the checks below use the level the two heroes had before
  // merging.
  int level = target->Level;

  if (MainPageEffects* page = MainPageEffects::Current()) {
    page->GenerateFlyRed(target->Owner()->Position(), [] {
      PlayerData* payee = CurrentPlayer();
      // The row is looked up when the money arrives, so a level raised by this same merge can set
      // the amount. The amount is rolled once, and the number shown equals the number credited.
      const HeroConfig* row = payee ? HeroRow(payee->Level) : nullptr;
      if (!row) return;
      int amount = Utils::RandomRange(row->MergeFlyRedPocketMin, row->MergeFlyRedPocketMax);
      if (MainPageEffects* arrived = MainPageEffects::Current())
        arrived->ShowJumpMoney(amount, EGetMoneyType::Merge, false);
      payee->AddMoney(amount, EGetMoneyType::Merge);
      SaveCurrentPlayer();
    });
  }
  // Rolled before the level can rise below, so the odds are those of the level the player had when
  // merging.
  CheckMergeFullAd();
  player->AddExp(ELevelUpExpType::Merge);
  player->TaskData.AddTaskCount(ETaskType::Merge, 1);
  if (AudioManager* audio = AudioManager::Instance()) audio->Merge();

  // Two level 7 heroes make an 8: a new record for a player at 7, but not for one at 8 or above.
  bool newHighest = level + 1 > player->Level;
  if (newHighest) {
    player->Level = level + 1;
    player->AddExp(ELevelUpExpType::MaxLevel);
    player->TaskData.SetTaskCount(ETaskType::TowerMaxLevel, player->Level);
    player->SevenGoalDatas.AddTaskProgress(SevenGoalType::MaxLevel, 1);
    // With a threshold of 5, reaching level 5 gives no energy and reaching 6 does.
    if (player->Level > RewardEnergLevel) {
      ShowView("ui_reward", {ERewardType::Energy, RewardEnergy});
      player->AddEnergy(RewardEnergy);
    }
  } else if (!GetFreeEnergy()) {
    CheckMergeRedPocket();
  }

  SetItemCell(_originalItem.Get());
  engine::Ref<PackageGrid> self(this);
  target->PlayEff([self, newHighest] {
    PackageGrid* grid = self.Get();
    if (!grid) return;
    // Waits for the effect so that raising the weaker heroes does not redraw cells while the merge
    // is still playing.
    if (newHighest) grid->LevelUpLowCell();
    if (grid->_itemContainer) grid->_itemContainer->RefreshPackageDic();
  });
}

// Uses up only the dragged hero; the one it was dropped on keeps its cell and level.
void PackageGrid::MergeSameItem() {
  SetItemCell(_originalItem.Get());
  int energy = Config::Get<int32_t>("MaxLevelEnergy");
  if (PlayerData* player = CurrentPlayer(); player && energy > 0) player->AddEnergy(energy);
  ShowView("ui_reward", {ERewardType::MaxLevel, energy});
}

// Tells MergeItem whether the merge already had its extra reward. With a chance value of 500, a
// roll of 500 wins and 501 loses.
bool PackageGrid::GetFreeEnergy() {
  // "FreeEnergy" is a chance in ten-thousandths.
  if (engine::Random::Range(0, 10000) > Config::Get<int32_t>("FreeEnergy")) return false;
  int energy = Config::Get<int32_t>("MergeEnergy");
  if (PlayerData* player = CurrentPlayer(); player && energy >= 1) player->AddEnergy(energy);
  ShowView("ui_reward", {ERewardType::Energy, energy});
  return true;
}

void PackageGrid::CheckMergeRedPocket() {
  const HeroConfig* row = CurrentHeroRow();
  if (!row || !Utils::RandomResult(row->MergeRedPocketPro)) return;
  int amount = Utils::RandomRange(row->MergeRedPocketMin, row->MergeRedPocketMax);
  ShowView("ui_getmoney", {amount, EGetMoneyType::Merge});
}

// Lifts heroes that fell behind what the shop now sells, so they can still find partners to merge
// with. With BuyLevelMin at 4, levels 2 and 3 become 4, and a 5 stays as it is.
void PackageGrid::LevelUpLowCell() {
  const HeroConfig* row = CurrentHeroRow();
  if (!row) return;
  for (const auto& ref : Cells) {
    PackageItem* cell = ref.Get();
    if (!cell || cell->CurrentType != ItemType::Item || cell->Level >= row->BuyLevelMin) continue;
    cell->Level = row->BuyLevelMin;
    cell->SubType = 0;
    cell->ShowItemTrans();
  }
}

void PackageGrid::Update() {
  float deltaTime = FrameSeconds();
  _dragTime -= deltaTime;

  _moneyItemTime += deltaTime;
  if (_moneyItemTime > _moneyItemMaxTime) {
    if (_itemContainer) _itemContainer->AddMoneyItem();
    // A new random interval is drawn after each money item, so they do not come at a fixed pace.
    _moneyItemMaxTime = static_cast<float>(GetMoneyItemTime());
    if (_itemContainer) _itemContainer->RefreshPackageDic();
    _moneyItemTime = 0;
  }

  PlayerData* player = CurrentPlayer();
  _createEnergyTime += deltaTime;
  if (_createEnergyTime >= _createEnergyMaxTime) {
    if (player && player->Energy < _maxEnergy) player->AddEnergy(1);
    // The timer also runs while energy is full, so after spending some the next point may come
    // early: with a 60-second interval and 45 seconds gone, it arrives in 15.
    _createEnergyTime = 0;
  }

  // Hints are for low levels, and they stay off during the first-time guide, which gives its own
  // directions.
  if (player && player->Level <= GuideMaxLevel && !player->InGuide) UpdateHints(deltaTime);
}

bool PackageGrid::FindMergePair() {
  // Writing i + 1 on the left keeps the test correct for an empty grid, where size() - 1 would
  // wrap around.
  for (size_t i = 0; i + 1 < Cells.size(); ++i) {
    PackageItem* first = Cells[i].Get();
    if (!first || first->CurrentType != ItemType::Item) continue;
    for (size_t j = i + 1; j < Cells.size(); ++j) {
      PackageItem* second = Cells[j].Get();
      if (!second || second->CurrentType != ItemType::Item || second->Level != first->Level)
        continue;
      // Takes the first pair in cell order: levels 3, 5, 3, 5 give cells 0 and 2. The two points
      // are left alone when no pair exists.
      _from = first->Owner()->Position().XY();
      _to = second->Owner()->Position().XY();
      return true;
    }
  }
  return false;
}

void PackageGrid::UpdateHints(float deltaTime) {
  engine::GameObject* mergeGuide = MergeGuide.Get();
  if (mergeGuide && !mergeGuide->ActiveSelf()) {
    _mergeTime += deltaTime;
    // The pair search comes last, so the grid is scanned only once the wait is over and no buy
    // hint is showing.
    if (!IsShown(BuyGuide) && _mergeTime >= static_cast<float>(GuideStopSeconds) &&
        FindMergePair()) {
      mergeGuide->SetPosition({_from.x, _from.y, 0});
      mergeGuide->SetActive(true);
    }
  } else if (mergeGuide) {
    engine::Vec3 at = mergeGuide->Position();
    engine::Vec3 to{_to.x, _to.y, at.z};
    float step = MergeGuideSpeed * deltaTime;
    // The pointer travels from one hero to the other and jumps back to the start when less than
    // one step remains. At a speed of 100 and a frame of 0.02 seconds a step is 2 units, so it
    // restarts within 2 units of the target.
    if (engine::Vec3::Distance(at, to) < step)
      mergeGuide->SetPosition({_from.x, _from.y, at.z});
    else
      mergeGuide->SetPosition(engine::Vec3::MoveTowards(at, to, step));
  }

  if (IsShown(BuyGuide)) return;
  _buyTime += deltaTime;
  // The merge hint takes precedence, but the buy wait keeps counting meanwhile, so the buy hint
  // can appear as soon as the merge hint is gone.
  if (IsShown(MergeGuide) || _buyTime < static_cast<float>(GuideStopSeconds)) {
    SetShown(BuyGuide, false);
    return;
  }
  // Buying needs a free cell, so a full grid gets no buy hint; the check repeats each frame until
  // there is room.
  SetShown(BuyGuide, _itemContainer && _itemContainer->CheckPackageEmpty());
}

}  // namespace zorvik
