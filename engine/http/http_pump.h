#pragma once

#include "engine/core/component.h"

namespace zorvik::engine {

class GameObject;

// Advances the HttpClient once per frame. When several pumps are alive, one of them leads and
// the others stay idle, so the client is still advanced exactly once per frame.
class HttpPump : public Component {
 public:
  // The pump of `object`, added when it has none.
  static HttpPump* EnsureOn(GameObject* object);

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace zorvik::engine
