#include "game/scenes/scenes.h"

#include "engine/core/engine.h"
#include "game/bridge/sdk_manager.h"
#include "game/data/data_manager.h"
#include "game/progression/bonus_robot_task.h"
#include "game/progression/robot_task.h"
#include "game/shell/localization_manager.h"
#include "game/shell/res_manager.h"
#include "game/shell/scene_loader.h"

namespace zorvik {

namespace {
// The managers live on one object that the scene loader keeps alive across the change of
// scenes, so the records, the host bridge and the texts stay reachable in "main".
void BuildStart(engine::Scene&) {
  auto* managers = engine::GameObject::Create(ManagersObjectName);
  managers->AddComponent<SceneLoader>();
  managers->AddComponent<SDKManager>();
  managers->AddComponent<ResManager>();
  managers->AddComponent<LocalizationManager>();
  managers->AddComponent<DataManager>();
  managers->AddComponent<RobotTask>();
  managers->AddComponent<BonusRobotTask>();
}

void BuildMain(engine::Scene&) {
  engine::GameObject::Create("Main");
}
}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(SceneLoader::START, BuildStart);
  scenes.Register(SceneLoader::MAIN, BuildMain);
}

}  // namespace zorvik
