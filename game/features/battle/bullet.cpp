/*
 * Flies a pooled shot from a hero to one enemy and deals the damage on arrival. Init aims and
 * shows the bullet, then Update drives it by state: Fly chases the target's current position,
 * Explode shows the impact for a second, Over hides it for reuse. Awake has to run before Init,
 * which uses the owner and the scaled Speed set there.
 */
#include "game/features/battle/bullet.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "game/features/battle/combat.h"
#include "game/features/battle/enemy.h"
#include "game/features/battle/hero.h"
#include "game/rules/common/utils.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void Bullet::Awake() {
  _transform = Owner();
  _state = BulletState::Init;
  _explodeTime = 0;
  _overDateTime = engine::Clock::Now();
  Speed = std::nearbyint(Speed * Utils::ScreenPro());
}

void Bullet::Init(Hero* player, Enemy* enemy, int type, float speed, bool big) {
  _state = BulletState::Fly;
  // Speed stays untouched and the factor goes into _speed, so reuse does not compound it: 600 with
  // a factor of 1.5 flies at 900 each time.
  _speed = Speed * speed;
  if (engine::Image* image = BulletImage.Get()) {
    AtlasManager* atlas = AtlasManager::Instance();
    image->SetSprite(atlas ? atlas->GetRoleSprite("zd_dan_" + std::to_string(type)) : nullptr);
  }
  // Both sizes are written, since a reused bullet may still carry the scale of a bigger shot.
  if (engine::GameObject* body = BulletObj.Get())
    body->LocalScale = big ? engine::Vec3{1.5f, 1.5f, 1} : engine::Vec3{1, 1, 1};
  if (player) {
    engine::GameObject* start = player->AttackStart ? player->AttackStart.Get() : player->Owner();
    _transform->SetPosition(start->Position());
  }
  _target = enemy;
  _hero = player;
  SetShown(BulletObj, true);
  SetShown(FXObj, false);
  SetShown(Hit, false);
  _flyTime = 0;
  Owner()->SetActive(true);
}

void Bullet::SetBulletOver() {
  _target = nullptr;
  _state = BulletState::Over;
  _explodeTime = 0;
}

bool Bullet::CanClear() const {
  if (_state != BulletState::Over) return false;
  int64_t minutes = (engine::Clock::Now() - _overDateTime).Ticks / engine::TicksPerMinute % 60;
  return minutes >= ClearAfterMinutes;
}

Enemy* Bullet::Target() const {
  return _target.Get();
}

void Bullet::Update() {
  switch (_state) {
    case BulletState::Over:
      // Fly and SetBulletOver only switch the state, so the idle time is stamped and the object
      // hidden here, on a later update.
      _overDateTime = engine::Clock::Now();
      Owner()->SetActive(false);
      break;
    case BulletState::Explode:
      _explodeTime += static_cast<float>(engine::Engine::Current().DeltaTime());
      if (_explodeTime >= ExplodeSeconds) {
        SetShown(Hit, false);
        Owner()->SetActive(false);
        _state = BulletState::Over;
        _explodeTime = 0;
        _overDateTime = engine::Clock::Now();
      }
      break;
    case BulletState::Fly:
      Fly(static_cast<float>(engine::Engine::Current().DeltaTime()));
      break;
    case BulletState::Init:
      break;
  }
}

void Bullet::Fly(float deltaTime) {
  Enemy* target = _target.Get();
  Combat* targetCombat = target ? target->EnemyCombat() : nullptr;
  if (!targetCombat || targetCombat->IsDead() || target->State() == EnemyState::Reset) {
    _state = BulletState::Over;
    return;
  }
  _flyTime += deltaTime;
  if (_flyTime > TrailDelaySeconds) SetShown(FXObj, true);

  float step = _speed * deltaTime;
  engine::Vec3 position = _transform->Position();
  engine::Vec3 aim = target->Owner()->Position();
  // A step of 30 with 25 left lands exactly on the target instead of overshooting. Damage uses the
  // hero's values at this moment, so a level-up during the flight counts; without the hero only
  // the impact shows.
  if (step >= engine::Vec3::Distance(position, aim)) {
    _transform->SetPosition(aim);
    Hero* hero = _hero.Get();
    if (hero && hero->HeroCombat()) targetCombat->Hit(*hero->HeroCombat());
    SetShown(BulletObj, false);
    SetShown(Hit, true);
    _state = BulletState::Explode;
    return;
  }
  _transform->SetPosition(engine::Vec3::MoveTowards(position, aim, step));
}

}  // namespace zorvik
