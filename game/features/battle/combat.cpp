#include "game/features/battle/combat.h"

#include <algorithm>
#include <cmath>

#include "game/rules/common/utils.h"

namespace zorvik {

void Combat::Init(const UnitConfig& config) {
  Recover(config);
  _hitInfo = HitInfo{};
}

void Combat::Recover(const UnitConfig& config) {
  _attack = config.Attack;
  _maxHealth = _health = config.Health;
  _critical = config.Critical;
}

const HitInfo& Combat::Hit(const Combat& source) {
  bool critical = Utils::RandomRange(1, 100) <= source._critical;
  // The multiplication is made in single precision, as the damage rule is balanced on it.
  float raw = (critical ? 2.0f : 1.0f) * static_cast<float>(source._attack);
  int64_t damage = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(static_cast<double>(raw))));
  _health -= damage;
  _hitInfo.Damage = static_cast<float>(damage);
  _hitInfo.IsCritical = critical;
  return _hitInfo;
}

float Combat::GetLife() const {
  // A unit without health (a hero) has nothing to show in a bar.
  if (_maxHealth <= 0) return 0;
  return static_cast<float>(_health) / static_cast<float>(_maxHealth);
}

bool Combat::CheckCritical() const {
  return Utils::RandomRange(1, 100) <= _critical;
}

}  // namespace zorvik
