#include "game/scenes/scenes.h"

#include "engine/core/engine.h"
#include "engine/settings_store.h"
#include "engine/ui/canvas.h"
#include "game/features/grid/package_grid.h"
#include "game/features/progression/bonus_robot_task.h"
#include "game/features/progression/robot_task.h"
#include "game/rules/records/data_manager.h"
#include "game/rules/tables/res_manager.h"
#include "game/scenes/battlefield.h"
#include "game/scenes/grid_scene.h"
#include "game/scenes/main_page_scene.h"
#include "game/scenes/start_page_view.h"
#include "game/scenes/views.h"
#include "game/services/host/head_icon.h"
#include "game/services/host/sdk_manager.h"
#include "game/services/host/we_chat_util.h"
#include "game/services/network/net_work.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/audio_manager.h"
#include "game/services/ui/localization_manager.h"
#include "game/services/ui/mask.h"
#include "game/services/ui/scene_loader.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik {

namespace {
// The managers live on one object that the scene loader keeps alive across the change of
// scenes, so the records, the host bridge and the texts stay reachable in "main".
void BuildStart(engine::Scene&) {
  auto* managers = engine::GameObject::Create(ManagersObjectName);
  managers->AddComponent<SceneLoader>();
  managers->AddComponent<SDKManager>()->BonusOpenTime =
      engine::Prefs::GetString(SDKManager::BonusOpenTimeSetting);
  managers->AddComponent<ResManager>();
  managers->AddComponent<LocalizationManager>();
  managers->AddComponent<AtlasManager>();
  managers->AddComponent<AudioManager>();
  managers->AddComponent<DataManager>();
  // The server's address and time-out are settings of the installation, not of the game.
  auto* network = managers->AddComponent<NetWork>();
  network->Url = engine::Prefs::GetString(NetWork::UrlSetting);
  network->Timeout =
      static_cast<int>(engine::Prefs::GetInt(NetWork::TimeoutSetting, NetWork::DefaultTimeout));
  managers->AddComponent<WeChatUtil>();
  managers->AddComponent<HeadIcon>();
  managers->AddComponent<RobotTask>();
  managers->AddComponent<BonusRobotTask>();
  BuildStartPage();
}

// The view stack with every view, built hidden; the manager wakes once all views exist, so it
// initialises them all. Its canvas comes after the battlefield, so views cover the battle.
void BuildViews() {
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* root = WidgetFactory::MakeRect(canvas, "UIManager", canvas->Size);
  root->SetActive(false);
  auto* manager = root->AddComponent<UIManager>();
  manager->AllUI = MainSceneViews().BuildAll(root);
  root->SetActive(true);
}

// The blocker sits on a canvas of its own above everything else.
void BuildMask() {
  auto* canvas = engine::GameObject::Create("MaskCanvas");
  canvas->AddComponent<engine::Canvas>()->SortingOrder = 100;
  auto* object = WidgetFactory::MakeRect(canvas, "Mask", canvas->Size);
  object->SetActive(false);
  auto* mask = object->AddComponent<Mask>();
  mask->MaskImage =
      WidgetFactory::MakeImage(object, "MaskImage", canvas->Size, {}, {0, 0, 0, 0.3f});
  object->SetActive(true);
}

void BuildMain(engine::Scene&) {
  BuildBattlefield();
  BuildMainPage();
  engine::Ref<PackageGrid> grid(BuildGrid()->GetComponent<PackageGrid>());
  BuildViews();
  if (UIManager* ui = UIManager::Instance())
    ui->HoldViews = [grid] { return grid && grid->IsDraging(); };
  BuildMask();
}
}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register(SceneLoader::START, BuildStart);
  scenes.Register(SceneLoader::MAIN, BuildMain);
}

}  // namespace zorvik
