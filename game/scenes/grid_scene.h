#pragma once

#include "engine/core/object.h"

namespace zorvik {

// Builds the merge grid of the main scene: one cell per hero slot of the battle, named by its
// number and tagged "cell", drawn beneath the battle's heroes; the buy button, the sell zone
// (tagged "sell"), the drag picture and the two idle hints above them; and the first-time
// guide's overlay. Returns the grid's root.
engine::GameObject* BuildGrid();

}  // namespace zorvik
