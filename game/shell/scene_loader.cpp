/*
 * Keeps its own object alive across scene loads, sets the frame rate and single touch, and loads
 * the main scene on request.
 */
#include "game/shell/scene_loader.h"

namespace zorvik {

void SceneLoader::Awake() {
  SingletonBehaviour::Awake();
  auto& engine = engine::Engine::Current();
  engine.Scenes().DontDestroyOnLoad(Owner());
  engine.TargetFrameRate = 60;
  engine.MultiTouchEnabled = false;
}

void SceneLoader::Load() {
  engine::Engine::Current().Scenes().Load(MAIN);
}

}  // namespace zorvik
