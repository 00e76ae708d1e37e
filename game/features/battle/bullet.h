#pragma once

#include "engine/clock.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/features/battle/bullet_state.h"

namespace zorvik {

class Enemy;
class Hero;

// A shot that homes in on its moving target, hits it once on arrival, shows a short impact and
// goes back to the pool.
class Bullet : public engine::Component {
 public:
  static constexpr float ExplodeSeconds = 1;
  static constexpr float TrailDelaySeconds = 0.1f;
  static constexpr int ClearAfterMinutes = 3;

  float Speed = 0;  // of the template; scaled to the screen when the bullet is made
  engine::Ref<engine::Image> BulletImage;
  engine::Ref<engine::GameObject> FXObj;
  engine::Ref<engine::GameObject> BulletObj;
  engine::Ref<engine::GameObject> Hit;

  virtual void Init(Hero* player, Enemy* enemy, int type, float speed, bool big);
  void SetBulletOver();
  bool IsOver() const { return _state == BulletState::Over; }
  // Idle in the pool for at least three minutes by the minutes component of the idle time.
  bool CanClear() const;

  BulletState State() const { return _state; }
  Enemy* Target() const;
  float FlySpeed() const { return _speed; }
  engine::DateTime OverDateTime() const { return _overDateTime; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Fly(float deltaTime);

  engine::Ref<Hero> _hero;
  engine::GameObject* _transform = nullptr;
  engine::Ref<Enemy> _target;
  float _speed = 0;
  BulletState _state = BulletState::Init;
  float _explodeTime = 0;
  engine::DateTime _overDateTime;
  float _flyTime = 0;
};

}  // namespace zorvik
