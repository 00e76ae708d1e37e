#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vec.h"

namespace zorvik {

// The floating red pocket that wanders across the screen along its route until the player
// taps it. The first route point is only the entry: after a lap it goes on from the last point
// to the second.
class flyReward : public engine::Component {
 public:
  enum class state { start = 0, loop = 1, end = 2 };

  std::vector<engine::Ref<engine::GameObject>> Points;
  float Speed = 150;
  int index = 0;

  void ShowFly();
  void Hide();
  state CurrentState() const { return _currentType; }

 protected:
  void Update() override;

 private:
  engine::Vec3 _nextPos;
  state _currentType = state::end;
};

}  // namespace zorvik
