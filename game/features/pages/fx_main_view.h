#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace zorvik {

// A cloud that drifts across the main screen from left to right, then waits two to four
// seconds before it crosses again.
class FxMainView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> FX_Cloud;
  engine::Ref<engine::GameObject> Left;
  engine::Ref<engine::GameObject> Right;

  bool Waiting() const { return _wait; }
  float NeedWait() const { return _needWait; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float _cloudSpeed = 100;
  float _waitingTime = 0;
  float _needWait = 0;
  bool _wait = false;
};

}  // namespace zorvik
