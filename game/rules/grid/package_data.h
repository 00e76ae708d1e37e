#pragma once

#include <cstdint>

#include "engine/json.h"
#include "game/rules/grid/item_data.h"

namespace zorvik {

// One saved grid cell: its number and what it holds.
struct PackageData {
  int32_t index = 0;
  ItemData itemData;
  ZORVIK_FIELDS(index, itemData)
};

}  // namespace zorvik
