#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/features/activities/roulette_item.h"
#include "game/services/ui/ui_base.h"

namespace zorvik {

struct RouletteConfig;

// "ui_roulette": a wheel of eight slots spun a few times in each period of the day (from
// midnight, noon and six in the evening). The slot is drawn first; the wheel speeds up, slows
// down and stops with that slot under the pointer, then the reward is paid. No arguments.
class RouletteView : public UIBase {
 public:
  enum class State { Stop = 0, Start = 1, End = 2 };
  // Laps run while speeding up, and in all before the wheel stops.
  static constexpr float StartLaps = 3;
  static constexpr float StopLaps = 5;
  static constexpr float SlotDegrees = 45;

  engine::Ref<engine::Button> BackBtn;
  engine::Ref<engine::Button> Go;
  engine::Ref<engine::GameObject> Table;  // the wheel, turned about the axis out of the screen
  engine::Ref<engine::GameObject> AdObj;
  engine::Ref<engine::GameObject> GoText;
  engine::Ref<engine::Text> LeaveCount;
  engine::Ref<engine::GameObject> BigMask;
  std::vector<engine::Ref<RouletteItem>> Items;
  // Degrees per second per second, and degrees per second.
  float Acceleration = 720;
  float Deceleration = 800;
  float MaxSpeed = 1080;
  float MinSpeed = 60;

  void Init() override;
  void OnEnter(const UIArgs& obj) override;
  void Update() override;

  void BindValue();
  void OnGo();
  // Spends a spin and starts the wheel; also what a watched video calls.
  void StartRoulette();
  void OnClickBack();
  void GetEndReward();

  State CurrentState() const { return _state; }
  // The slot the running or last spin was drawn for; -1 before the first.
  int32_t TargetSlot() const { return _target; }

 private:
  State _state = State::Stop;
  float _speed = 0;
  float _acceleration = 0;
  float _deceleration = 0;
  float _angle = 0;
  int32_t _target = -1;
  const RouletteConfig* _row = nullptr;
};

}  // namespace zorvik
