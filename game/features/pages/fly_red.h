#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/vec.h"

namespace zorvik {

// A red pocket that flies to the money display in half a second and then calls its action. It
// stays in use for 1.5 seconds after launch, then returns to the main page's pool.
class FlyRed : public engine::Component {
 public:
  static constexpr float FlightSeconds = 0.5f;
  static constexpr float PlayingSeconds = 1.5f;

  void Init(engine::Vec3 start, engine::Vec3 target, std::function<void()> onFinished);
  bool Playing() const { return _playing; }
  bool Flying() const { return _flying; }

 protected:
  void Update() override;

 private:
  engine::Vec3 _target;
  float _speed = 0;
  std::function<void()> _onFinished;
  bool _playing = false;
  bool _flying = false;
  float _playingTime = 0;
};

}  // namespace zorvik
