#pragma once

#include <cstdint>

namespace zorvik {

// What a grid cell holds; saved as its number.
enum class ItemType : int32_t {
  Cell = 0,  // empty
  Item = 1,  // a hero
  Bag = 2,   // a red bag
};

}  // namespace zorvik
