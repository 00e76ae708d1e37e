/*
 * Keeps the list of cells and copies their state to and from the player record. Init must hand
 * over the cells before InitPackage numbers them and loads the saved entries. After that,
 * additions take the first empty cell and change only the cell itself, while ClearItemByIndex also
 * calls RefreshPackageDic, which writes the whole grid back. Cell numbers tie the list, the record
 * entries and the battle slots together.
 */
#include "game/features/grid/package_item_container.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "game/features/grid/current_player.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/tips_view.h"

namespace zorvik {

namespace {
// A hero needs level 1 or higher. A saved type outside the three known values matches no case and
// is refused at the end.
bool IsRestorable(const ItemData& item) {
  switch (item.ItemType) {
    case ItemType::Cell:
    case ItemType::Bag:
      return true;
    case ItemType::Item:
      return item.Level >= 1;
  }
  return false;
}
}  // namespace

PackageItemContainer& PackageItemContainer::Instance() {
  static PackageItemContainer instance;
  return instance;
}

void PackageItemContainer::Init(std::vector<engine::Ref<PackageItem>> cells) {
  _cells = std::move(cells);
}

void PackageItemContainer::InitPackage() {
  for (size_t i = 0; i < _cells.size(); ++i) {
    PackageItem* cell = _cells[i].Get();
    if (!cell) continue;
    // Set before Init, because emptying a cell also hides the hero in battle slot Index. With the
    // default of 0, the cells would clear slot 0 instead of their own.
    cell->Index = static_cast<int32_t>(i);
    cell->Init(ItemType::Cell, 0, 0);
  }
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  // Every cell is already empty here, so a cell without a usable entry simply stays free.
  for (const PackageData& entry : player->ItemDatas) {
    PackageItem* cell = GetItemByIndex(entry.index);
    if (!cell) {
      engine::Log::Error("grid: the saved cell " + std::to_string(entry.index) +
                         " is not on the grid; the entry is skipped");
      continue;
    }
    const ItemData& item = entry.itemData;
    if (!IsRestorable(item)) {
      engine::Log::Error("grid: the saved cell " + std::to_string(entry.index) +
                         " holds an unknown item; it stays empty");
      continue;
    }
    cell->Init(item.ItemType, item.Level, item.SubType);
  }
}

bool PackageItemContainer::CheckPackageEmpty() const {
  return GetEmptyItem() != nullptr;
}

PackageItem* PackageItemContainer::GetEmptyItem() const {
  for (const auto& ref : _cells)
    if (PackageItem* cell = ref.Get(); cell && cell->CurrentType == ItemType::Cell) return cell;
  return nullptr;
}

PackageItem* PackageItemContainer::GetItemByIndex(int index) const {
  // The range is checked before the cast, since -1 would turn into a huge unsigned position. A
  // valid number can still give null when its reference is empty.
  if (index < 0 || index >= CellCount()) return nullptr;
  return _cells[static_cast<size_t>(index)].Get();
}

PackageItem* PackageItemContainer::AddItem(int level, int subType) {
  PackageItem* cell = GetEmptyItem();
  if (!cell) {
    TipsView::Show(LocalizationManager::GetStringOf("tips_fullPackage"));
    return nullptr;
  }
  // The fields come before ShowItemTrans, which reads Level to create the battle hero and the
  // badge.
  cell->CurrentType = ItemType::Item;
  cell->Level = level;
  cell->SubType = subType;
  cell->ShowItemTrans();
  return cell;
}

void PackageItemContainer::AddMoneyItem() {
  PackageItem* cell = GetEmptyItem();
  if (!cell) return;
  cell->CurrentType = ItemType::Bag;
  cell->Level = 0;
  cell->SubType = 0;
  cell->BindRedBagValue(0);
}

int PackageItemContainer::GetBagCount() const {
  int count = 0;
  for (const auto& ref : _cells)
    if (PackageItem* cell = ref.Get(); cell && cell->CurrentType == ItemType::Bag) ++count;
  return count;
}

void PackageItemContainer::ClearItemByIndex(int index) {
  if (PackageItem* cell = GetItemByIndex(index)) cell->Init(ItemType::Cell, 0, 0);
  RefreshPackageDic();
}

// Updates the entry with the same cell number or appends one if there is none, so repeated calls
// add no duplicates. Entries whose number belongs to no cell are left as they are. Without a
// player nothing is written.
void PackageItemContainer::RefreshPackageDic() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  for (const auto& ref : _cells) {
    PackageItem* cell = ref.Get();
    if (!cell) continue;
    ItemData item{cell->Index, cell->CurrentType, cell->Level, cell->SubType};
    auto& entries = player->ItemDatas;
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const PackageData& entry) { return entry.index == cell->Index; });
    if (found != entries.end())
      found->itemData = item;
    else
      entries.push_back({cell->Index, item});
  }
  SaveCurrentPlayer();
}

}  // namespace zorvik
