#pragma once

#include "engine/core/scene.h"

namespace zorvik {

// The contents of the game's two scenes, "start" and "main".
void RegisterScenes(engine::SceneManager& scenes);

// The object that carries the managers kept for the whole run.
inline constexpr const char* ManagersObjectName = "GameManagers";

}  // namespace zorvik
