/*
 * Keeps its object alive across scene changes, sets frame rate and touch mode, and on Load opens
 * the main scene and swaps the login music for the main track.
 */
#include "game/services/ui/scene_loader.h"

#include "game/services/ui/audio_manager.h"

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
  if (auto* audio = AudioManager::Instance()) {
    audio->StopLogin();
    audio->PlayAudio("main", 0.8f, true);
  }
}

}  // namespace zorvik
