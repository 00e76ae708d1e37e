#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"
#include "game/features/battle/enemy_state.h"

namespace zorvik {

class Combat;
class SpinePlay;
class TopBar;

// One walker of a wave: it enters on the start line, walks down to the end line while growing,
// and either dies under the heroes' bullets (paying a kill reward) or reaches the end line,
// which loses the level. Afterwards it is parked in its pool for the next wave.
class Enemy : public engine::Component {
 public:
  enum class MoveDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

  static inline const std::string skeleName = "_SkeletonData";

  engine::Ref<SpinePlay> EnemySpine;
  engine::Ref<engine::GameObject> Live;  // shown while the enemy is alive

  // First use of a new enemy; false (logged) when its type or level is not in the tables.
  bool Init(int type, int level);
  // Reuse of a parked enemy at the place chosen when it was parked.
  bool ResetState(int type, int level);
  bool SetCombat(int type, int level);
  // Parks the enemy: hidden, no health, a new random place on the start line.
  void RecoverState();
  // The kill reward, paid when the kill's red pocket reaches the money display.
  void AddRedPocket();

  EnemyState State() const { return _enemyState; }
  MoveDirection Direction() const { return _moveDirection; }
  Combat* EnemyCombat() const { return _combat; }
  float MoveSpeed() const { return speed; }
  int Level() const { return _level; }
  int Type() const { return _type; }
  engine::Vec3 Target() const { return _target; }

  static engine::Vec3 DirectionVector(MoveDirection direction);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Move(float deltaTime);
  void Scale(float deltaTime);
  void OnDeathFinished();
  void PlaceOnStartLine();

  Combat* _combat = nullptr;
  engine::Vec3 _target;
  engine::GameObject* _transform = nullptr;
  float speed = 0;
  EnemyState _enemyState = EnemyState::Born;
  MoveDirection _moveDirection = MoveDirection::Down;
  TopBar* _bar = nullptr;
  int32_t _type = 0;
  int32_t _level = 0;
  float _scaleTime = 0;
  float _scalingTime = 0;
  bool _listening = false;
  bool _deathShown = false;  // the death is paid once, though the enemy stays dead for frames
};

}  // namespace zorvik
