#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "game/features/battle/hit_info.h"
#include "game/features/battle/unit_config.h"

namespace zorvik {

// Attack, health and critical chance of a hero or an enemy, and the hit of one on the other.
class Combat : public engine::Component {
 public:
  using HitInfo = zorvik::HitInfo;

  void Init(const UnitConfig& config);
  void Recover(const UnitConfig& config);
  // One hit by `source` on this unit; the returned record is reused by the next hit.
  const HitInfo& Hit(const Combat& source);

  bool IsDead() const { return _health <= 0; }
  bool IsHurt() const { return _health < _maxHealth; }
  float GetLife() const;
  bool CheckCritical() const;
  void SetDead() { _health = 0; }

  int64_t AttackValue() const { return _attack; }
  int64_t Health() const { return _health; }
  int64_t MaxHealth() const { return _maxHealth; }
  int32_t Critical() const { return _critical; }

 private:
  int64_t _attack = 0;
  int64_t _maxHealth = 0;
  int32_t _critical = 0;
  int64_t _health = 0;
  HitInfo _hitInfo;
};

}  // namespace zorvik
