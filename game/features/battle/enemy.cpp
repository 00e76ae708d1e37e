/*
 * Runs an enemy from entry to parking as a state machine stepped by Update. Init or ResetState
 * loads the values through SetCombat and sets Born; Update then goes on to Move, which ends in
 * Dead once the health is gone or in Arrive at the end line. Both ends lead to RecoverState, which
 * parks the enemy in Reset with its next path already chosen, so ResetState relies on a
 * RecoverState before it.
 */
#include "game/features/battle/enemy.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/log.h"
#include "game/features/battle/battle_manager.h"
#include "game/features/battle/combat.h"
#include "game/features/battle/main_page_effects.h"
#include "game/features/battle/top_bar.h"
#include "game/rules/activities/task_types.h"
#include "game/rules/common/utils.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/enemy_tbl.h"
#include "game/rules/tables/hero_tbl.h"
#include "game/rules/tables/table_manager.h"
#include "game/services/ui/spine_play.h"

namespace zorvik {

namespace {
constexpr const char* WalkAnimation = "stand";
constexpr const char* DeathAnimation = "sw";
// Walking grows from this scale, not from the MinScale that SetCombat applies before the first
// step.
constexpr float ScaleAtFirstStep = 0.6f;
constexpr double ParkDelaySeconds = 0.4;

PlayerData* Player() {
  DataManager* data = DataManager::Instance();
  return data ? data->PlayerData() : nullptr;
}
}  // namespace

engine::Vec3 Enemy::DirectionVector(MoveDirection direction) {
  switch (direction) {
    case MoveDirection::Left:
      return {-1, 0, 0};
    case MoveDirection::Right:
      return {1, 0, 0};
    case MoveDirection::Up:
      return {0, 1, 0};
    case MoveDirection::Down:
      return {0, -1, 0};
  }
  return {};
}

void Enemy::Awake() {
  _transform = Owner();
  _combat = Owner()->GetComponent<Combat>();
  _bar = Owner()->GetComponent<TopBar>();
}

bool Enemy::SetCombat(int type, int level) {
  BattleManager* battle = BattleManager::Instance();
  const EnemyConfig* enemyRow = TableManager::GetConfig<EnemyTbl, EnemyConfig>(
      [type](const EnemyConfig& row) { return row.type == type; });
  const HeroConfig* heroRow = TableManager::GetConfig<HeroTbl, HeroConfig>(level);
  // The lookups come before the first change, so a failure here leaves the previous type, level
  // and health in place.
  if (!enemyRow || !heroRow || !_combat || !battle) return false;

  _type = type;
  _level = level;
  float minScale = battle->MinScale();
  _transform->LocalScale = {minScale, minScale, 0};
  if (auto* live = Live.Get()) live->SetActive(true);
  _deathShown = false;

  if (auto* play = EnemySpine.Get()) {
    engine::SkeletonGraphic* spine = play->Spine();
    std::string skeleton = enemyRow->ImageName + skeleName;
    // A reused enemy of the same look keeps its loaded skeleton.
    if (spine && spine->SkeletonName() != skeleton)
      spine->LoadSkeleton("Spine/enemy/" + enemyRow->ImageName + "/" + skeleton);
  }

  speed = std::nearbyint(enemyRow->moveSpeed * 70.0f * Utils::ScreenPro());
  _scalingTime = 0;
  // Growth lasts as long as the walk: 1400 units at 140 per second take 10 seconds.
  _scaleTime = battle->GetMoveDis() / speed;

  UnitConfig config;
  // Health follows the attack in the hero row of the same level: baseHealth 2, Attack 50 and
  // healthRadio 3 give 300, and a fraction is cut off.
  config.Health = static_cast<int64_t>(enemyRow->baseHealth * static_cast<float>(heroRow->Attack) *
                                       static_cast<float>(enemyRow->healthRadio));
  _combat->Init(config);
  return true;
}

void Enemy::PlaceOnStartLine() {
  BattleManager* battle = BattleManager::Instance();
  // Start and target share one x, because Move goes straight down and would miss a target set to
  // the side.
  float x = Utils::RandomEnemyX();
  _transform->SetPosition({x, battle->GetStartY(), 0});
  _target = {x, battle->GetEndY(), 0};
}

bool Enemy::Init(int type, int level) {
  BattleManager* battle = BattleManager::Instance();
  if (!battle) return false;
  _transform->SetPosition({Utils::RandomEnemyX(), battle->GetStartY(), 0});
  if (!SetCombat(type, level)) return false;
  _enemyState = EnemyState::Born;
  _target = {_transform->Position().x, battle->GetEndY(), 0};
  _moveDirection = MoveDirection::Down;
  if (_bar) _bar->SetLife(_combat->GetLife());
  Owner()->SetActive(true);

  engine::SkeletonGraphic* spine = EnemySpine ? EnemySpine->Spine() : nullptr;
  // One listener serves the enemy through all its reuses; a second would run OnDeathFinished twice
  // per death. It hears the looping walk too, hence the name check.
  if (spine && !_listening) {
    _listening = true;
    spine->GetAnimationState().Complete.AddListener(
        [self = engine::Ref<Enemy>(this)](const engine::TrackEntry& entry) {
          if (entry.AnimationName == DeathAnimation && self) self->OnDeathFinished();
        });
  }
  return true;
}

bool Enemy::ResetState(int type, int level) {
  if (!SetCombat(type, level)) return false;
  _enemyState = EnemyState::Born;
  Owner()->SetActive(true);
  return true;
}

void Enemy::OnDeathFinished() {
  Owner()->SetActive(false);
  // A hidden object runs no timed calls, so the battle keeps the delay. The enemy may have been
  // parked and sent again in the meantime; only a still dead one is parked.
  if (BattleManager* battle = BattleManager::Instance())
    battle->Invoke("RecoverEnemy", ParkDelaySeconds, [self = engine::Ref<Enemy>(this)] {
      if (self && self->State() == EnemyState::Dead) self->RecoverState();
    });
}

void Enemy::RecoverState() {
  Owner()->SetActive(false);
  // An enemy parked from the end line may still have health; zeroing it keeps IsDead true while it
  // is parked.
  if (_combat) _combat->SetDead();
  PlaceOnStartLine();
  _enemyState = EnemyState::Reset;
  _moveDirection = MoveDirection::Down;
}

void Enemy::Update() {
  if (_bar && _combat) _bar->SetLife(_combat->GetLife());
  float deltaTime = static_cast<float>(engine::Engine::Current().DeltaTime());
  switch (_enemyState) {
    case EnemyState::Born:
      _enemyState = EnemyState::Move;
      if (auto* play = EnemySpine.Get()) play->Play(WalkAnimation, true);
      break;
    case EnemyState::Move:
      Move(deltaTime);
      Scale(deltaTime);
      break;
    case EnemyState::Dead: {
      if (_deathShown) break;
      _deathShown = true;
      if (auto* live = Live.Get()) live->SetActive(false);
      SpinePlay* play = EnemySpine.Get();
      engine::SkeletonGraphic* spine = play ? play->Spine() : nullptr;
      bool canPlayDeath = spine && spine->SkeletonDataAsset &&
                          spine->SkeletonDataAsset->FindAnimation(DeathAnimation);
      if (play) play->Play(DeathAnimation, false);
      if (PlayerData* player = Player()) player->TaskData.AddTaskCount(ETaskType::KillEnemy, 1);
      // The payment may run after the enemy is gone, so it holds a reference it can check instead
      // of a bare this.
      auto pay = [self = engine::Ref<Enemy>(this)] {
        if (self) self->AddRedPocket();
      };
      if (MainPageEffects* page = MainPageEffects::Current())
        page->GenerateFlyRed(_transform->Position(), pay);
      else
        pay();
      // Without its death animation the enemy would never be parked.
      if (!canPlayDeath) OnDeathFinished();
      break;
    }
    case EnemyState::Arrive:
      if (BattleManager* battle = BattleManager::Instance()) battle->GameFail();
      RecoverState();
      break;
    case EnemyState::Reset:
      break;
  }
}

void Enemy::Move(float deltaTime) {
  // A bullet only lowers the health; the enemy notices it here, on its own update. Dead is set
  // before CheckGameVectory, so the state is already right when the battle checks.
  if (!_combat || _combat->IsDead()) {
    _enemyState = EnemyState::Dead;
    if (BattleManager* battle = BattleManager::Instance()) battle->CheckGameVectory();
    return;
  }
  float step = speed * deltaTime;
  engine::Vec3 position = _transform->Position();
  // With a step of 7 and 5 left the enemy snaps to the target. With exactly 7 left it walks the
  // rest and arrives on the next frame.
  if (engine::Vec3::Distance(position, _target) < step) {
    _transform->SetPosition(_target);
    _enemyState = EnemyState::Arrive;
    return;
  }
  _transform->SetPosition(position + DirectionVector(_moveDirection) * step);
}

void Enemy::Scale(float deltaTime) {
  BattleManager* battle = BattleManager::Instance();
  if (!battle) return;
  _scalingTime += deltaTime;
  float t = _scaleTime > 0 ? _scalingTime / _scaleTime : 1.0f;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  // With a MaxScale of 1, half the walk gives 0.6 + 0.4 * 0.5 = 0.8. The clamp on t holds the size
  // at MaxScale if the walk takes longer than planned.
  float scale = ScaleAtFirstStep + (battle->MaxScale() - ScaleAtFirstStep) * t;
  _transform->LocalScale = {scale, scale, 0};
}

void Enemy::AddRedPocket() {
  // The reward rises every five levels: level 12 gives k = 2 and 3 * 2 + 5 = 11, so a coefficient
  // of 2 pays 22, or 20 if that is the maximum.
  float k = std::floor(static_cast<float>(_level) / 5.0f);
  auto amount = static_cast<int64_t>(Config::Get<float>("LevelRewardCoe") * (3.0f * k + 5.0f));
  auto max = Config::Get<int64_t>("LevelRewardMax");
  if (max < amount) amount = max;
  if (MainPageEffects* page = MainPageEffects::Current())
    page->ShowJumpMoney(amount, EGetMoneyType::Enemy, false);
  if (PlayerData* player = Player()) {
    player->AddMoney(amount, EGetMoneyType::Enemy);
    DataManager::Instance()->SavePlayerData();
  }
}

}  // namespace zorvik
