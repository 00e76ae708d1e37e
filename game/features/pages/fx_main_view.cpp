#include "game/features/pages/fx_main_view.h"

#include "engine/core/engine.h"
#include "game/rules/common/utils.h"

namespace zorvik {

void FxMainView::Start() {
  if (FX_Cloud && Left) FX_Cloud->SetPosition(Left->Position());
}

void FxMainView::Update() {
  engine::GameObject* cloud = FX_Cloud.Get();
  if (!cloud || !Left || !Right) return;
  float deltaTime = static_cast<float>(engine::Engine::Current().DeltaTime());
  if (!_wait) {
    float step = _cloudSpeed * deltaTime;
    engine::Vec3 at = cloud->Position();
    at.x += step;
    cloud->SetPosition(at);
    // A long frame may carry the cloud past the right edge; it starts over then as well.
    engine::Vec3 right = Right->Position();
    if (engine::Vec3::Distance(at, right) < step || at.x > right.x) {
      cloud->SetPosition(Left->Position());
      _wait = true;
      _needWait = static_cast<float>(Utils::RandomRange(2, 4));
    }
    return;
  }
  _waitingTime += deltaTime;
  if (_waitingTime >= _needWait) {
    _wait = false;
    _waitingTime = 0;
  }
}

}  // namespace zorvik
