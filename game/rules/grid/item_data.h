#pragma once

#include <cstdint>

#include "engine/json.h"
#include "game/rules/grid/item_type.h"

namespace zorvik {

// The saved contents of one grid cell.
struct ItemData {
  int32_t Index = 0;
  zorvik::ItemType ItemType = zorvik::ItemType::Cell;
  int32_t Level = 0;
  int32_t SubType = 0;
  ZORVIK_FIELDS(Index, ItemType, Level, SubType)
};

}  // namespace zorvik
