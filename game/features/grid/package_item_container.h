#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/features/grid/package_item.h"

namespace zorvik {

// The single holder of the grid's cells: finds free cells, places heroes and red bags, and
// mirrors the whole grid into the player record, which is saved after every change.
class PackageItemContainer {
 public:
  // The one container of the process.
  static PackageItemContainer& Instance();

  // The cells in cell-number order.
  void Init(std::vector<engine::Ref<PackageItem>> cells);
  // Rebuilds the grid from the record; an entry naming no cell is skipped.
  void InitPackage();
  // True when some cell is free.
  bool CheckPackageEmpty() const;
  // The free cell with the lowest number, or none.
  PackageItem* GetEmptyItem() const;
  PackageItem* GetItemByIndex(int index) const;
  // A hero in the lowest free cell; with no free cell a toast says so and none is returned.
  // The caller saves.
  PackageItem* AddItem(int level, int subType);
  // A red bag in the lowest free cell; nothing when the grid is full.
  void AddMoneyItem();
  int GetBagCount() const;
  void ClearItemByIndex(int index);
  // Writes every cell into the record and saves it.
  void RefreshPackageDic();

  int CellCount() const { return static_cast<int>(_cells.size()); }

 private:
  PackageItemContainer() = default;

  std::vector<engine::Ref<PackageItem>> _cells;
};

}  // namespace zorvik
