#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/animator.h"
#include "game/features/battle/hero_state.h"
#include "game/rules/tables/hero_tbl.h"

namespace zorvik {

class Combat;
class Enemy;

// The battle figure standing on one grid cell: it picks the nearest walking enemy in its band,
// turns toward it and fires at a fixed interval until that enemy stops walking.
class Hero : public engine::Component {
 public:
  static inline const std::string skeleName = "_SkeletonData";

  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::SkeletonGraphic> HeroSpine;
  engine::Ref<engine::GameObject> AttackStart;

  void Init(int level, bool big);
  void Hide();
  void LevelUp();
  void SetCombat(int level, bool big);
  void Attack();
  void UpdateRotation();

  Combat* HeroCombat() const { return _combat; }
  HeroState State() const { return _state; }
  int Level() const { return _level; }
  Enemy* Target() const;
  float AttackTime() const { return _attackTime; }
  // Turned half around, facing the left half of the field.
  bool TurnedAround() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetTurnedAround(bool turned);

  float _attackTime = 0;
  float _time = 0;
  Combat* _combat = nullptr;
  HeroState _state = HeroState::Hide;
  engine::Ref<Enemy> _target;
  int32_t _level = 0;
  // A copy: downloaded tables may replace the table the row came from.
  std::optional<HeroConfig> _heroConfig;
  bool _big = false;
};

}  // namespace zorvik
