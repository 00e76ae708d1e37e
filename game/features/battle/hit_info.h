#pragma once

namespace zorvik {

// What the last hit on a unit did.
struct HitInfo {
  float Damage = 0;
  bool IsCritical = false;
};

}  // namespace zorvik
