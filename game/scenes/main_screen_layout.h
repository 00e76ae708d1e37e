#pragma once

#include "engine/core/vec.h"

namespace zorvik {

// Places on the main screen shared by the grid, the guide and the main page, in reference
// canvas units from the screen centre. The cells themselves stand on the battle's hero slots
// (BattlefieldLayout).
struct MainScreenLayout {
  static constexpr engine::Vec3 BuyButton{0, -606, 0};
  static constexpr engine::Vec2 BuyButtonSize{300, 48};
  static constexpr engine::Vec3 SellZone{0, 420, 0};
  static constexpr engine::Vec3 WithdrawButton{296, 590, 0};
  static constexpr engine::Vec2 FeatureButtonSize{80, 80};
  static constexpr float CellPictureSize = 150;
};

}  // namespace zorvik
