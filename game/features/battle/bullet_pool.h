#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/rules/common/singleton_behaviour.h"

namespace zorvik {

class Bullet;

// Every bullet ever fired, reused once idle; a clean-up every minute destroys the bullets that
// have been idle for some minutes, so the pool shrinks back after a burst of firing.
class BulletPool : public SingletonBehaviour<BulletPool> {
 public:
  static constexpr float CheckSeconds = 60;

  engine::Prefab BulletObj;

  // The last idle bullet, or a new one; the caller initialises it.
  Bullet* GenerateBullet();
  void StopAllBullet();
  void ClearBullet();

  const std::vector<engine::Ref<Bullet>>& Bullets() const { return _bullets; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::vector<engine::Ref<Bullet>> _bullets;
  float _checkTime = CheckSeconds;
  float _updateTime = 0;
};

}  // namespace zorvik
