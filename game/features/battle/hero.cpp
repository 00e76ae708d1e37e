/*
 * Lets a hero pick an enemy and fire at it at a steady interval. Idle asks the battle for a target
 * on each update; Attack then fires through the bullet pool, keeps that target until it stops
 * walking, and falls back to Idle. Init and LevelUp both load the table row through SetCombat, and
 * without a row no shot is fired.
 */
#include "game/features/battle/hero.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/log.h"
#include "game/features/battle/battle_manager.h"
#include "game/features/battle/bullet.h"
#include "game/features/battle/bullet_pool.h"
#include "game/features/battle/combat.h"
#include "game/features/battle/enemy.h"
#include "game/rules/tables/table_manager.h"

namespace zorvik {

void Hero::Awake() {
  _combat = Owner()->GetComponent<Combat>();
  if (auto* animator = Animator.Get()) animator->Play("hero");
}

void Hero::Init(int level, bool big) {
  _big = big;
  _combat = Owner()->GetComponent<Combat>();
  SetCombat(level, false);
  _state = HeroState::Idle;
  Owner()->SetActive(true);
}

void Hero::Hide() {
  _time = 0;
  _state = HeroState::Hide;
  _target = nullptr;
  Owner()->SetActive(false);
}

void Hero::LevelUp() {
  // State, target and elapsed time stay, so a firing hero goes on with the new interval and
  // damage.
  SetCombat(_level + 1, false);
}

void Hero::SetCombat(int level, bool big) {
  (void)big;  // the bullets' size is the one given to Init
  _level = level;
  const HeroConfig* row = TableManager::GetConfig<HeroTbl, HeroConfig>(level);
  if (!row) {
    // Without its row the hero stands but cannot fire.
    _heroConfig.reset();
    if (_combat) _combat->Init(UnitConfig{});
    return;
  }
  _heroConfig = *row;
  _attackTime = row->AttackSpeed;

  if (auto* spine = HeroSpine.Get()) {
    std::string skeleton = row->ImageName + skeleName;
    if (spine->SkeletonName() != skeleton)
      spine->LoadSkeleton("Spine/hero/" + row->ImageName + "/" + skeleton);
  }

  UnitConfig config;
  // AttackSpeed is the seconds between shots, so the row's Attack works as damage per second: 40
  // at 0.5 seconds gives 20 a shot.
  config.Attack = static_cast<int64_t>(row->AttackSpeed * static_cast<float>(row->Attack));
  config.Critical = row->Critical;
  // Zero health makes IsDead true for a hero from the start, so it says nothing about whether the
  // hero can fire.
  config.Health = 0;
  if (_combat) _combat->Init(config);
}

Enemy* Hero::Target() const {
  return _target.Get();
}

void Hero::Update() {
  switch (_state) {
    case HeroState::Idle: {
      BattleManager* battle = BattleManager::Instance();
      if (!battle || !_heroConfig) return;
      Enemy* enemy = battle->GetTargetEnemy(Owner()->Position());
      if (!enemy) return;
      _target = enemy;
      // The first shot leaves at once. The state is set before it because Attack may return it to
      // Idle.
      _state = HeroState::Attack;
      Attack();
      break;
    }
    case HeroState::Attack:
      _time += static_cast<float>(engine::Engine::Current().DeltaTime());
      if (_time >= _attackTime) {
        Attack();
        _time = 0;
      }
      break;
    case HeroState::Hide:
      break;
  }
}

void Hero::Attack() {
  if (BattleManager* battle = BattleManager::Instance()) battle->PlayAttackAudio();
  Enemy* target = _target.Get();
  BulletPool* pool = BulletPool::Instance();
  if (target && target->State() == EnemyState::Move && _heroConfig && pool) {
    // The turn comes first, because it moves the anchor the bullet starts from.
    UpdateRotation();
    if (auto* animator = Animator.Get()) animator->Play("hero2");
    if (Bullet* bullet = pool->GenerateBullet())
      bullet->Init(this, target, _heroConfig->BulletType, _heroConfig->BulletSpeed, _big);
    return;
  }
  _state = HeroState::Idle;
  _target = nullptr;
}

bool Hero::TurnedAround() const {
  return Owner()->LocalScale.x < 0;
}

// A half turn around the vertical axis mirrors the figure, its attack anchor included.
void Hero::SetTurnedAround(bool turned) {
  float& x = Owner()->LocalScale.x;
  x = turned ? -std::abs(x) : std::abs(x);
}

void Hero::UpdateRotation() {
  Enemy* target = _target.Get();
  if (!target) return;
  float targetX = target->Owner()->LocalPosition.x;
  // The sign of the target's local x decides the side, not its place relative to the hero; zero
  // counts as left.
  if (targetX <= 0 && !TurnedAround())
    SetTurnedAround(true);
  else if (targetX > 0 && TurnedAround())
    SetTurnedAround(false);
}

}  // namespace zorvik
