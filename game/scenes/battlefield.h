#pragma once

#include "engine/core/object.h"
#include "engine/core/vec.h"

namespace zorvik {

// Where the battle sits on the main screen, in reference canvas units from the screen centre.
// The merge grid lays its cells out on the same places: hero slot i stands on cell i.
struct BattlefieldLayout {
  static constexpr int Columns = 4;
  static constexpr int Rows = 3;
  static constexpr int HeroSlotCount = Columns * Rows;
  static constexpr float CellSize = 160;
  static constexpr float FirstRowY = -190;
  static constexpr float StartLineY = 520;
  static constexpr float EndLineY = -70;
  static constexpr float SpawnHalfWidth = 290;

  // The centre of grid cell `index`, rows from the top, cells left to right.
  static engine::Vec3 CellPosition(int index);
};

// Builds the battlefield of the main scene: the battle manager with its enemy and boss
// templates, the enemy layer, the four anchors, the three effects, one hero slot per grid cell
// and the bullet pool. Returns the battlefield's root.
engine::GameObject* BuildBattlefield(engine::GameObject* parent = nullptr);

}  // namespace zorvik
