/*
 * Checks how a singleton component takes, reports and gives up its single instance, first with a
 * bare manager type and then with the real scene loader. Each test declares its engine before it
 * creates any object. The first two tests then add managers, destroy one and look at what the
 * static accessor returns, while the last one loads a scene and moves on from it.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/log.h"
#include "game/rules/common/singleton_behaviour.h"
#include "game/scenes/scenes.h"
#include "game/services/ui/scene_loader.h"

using namespace zorvik;

namespace {

class Manager : public SingletonBehaviour<Manager> {};

TEST(SingletonBehaviour, FirstCreatedIsTheInstanceAndDuplicatesAreReported) {
  engine::Engine engine;
  engine::LogCapture log;
  auto* scene = engine::GameObject::Create("scene");
  // With the parent inactive, adding the components does not wake them. On an active parent the
  // first manager would already be the instance when the null check runs.
  scene->SetActive(false);
  auto* first = engine::GameObject::Create("a", scene)->AddComponent<Manager>();
  auto* second = engine::GameObject::Create("b", scene)->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), nullptr);  // never created on demand
  scene->SetActive(true);                   // both wake with the scene, as when it loads
  EXPECT_EQ(Manager::Instance(), first);
  // Two objects of the type produce two matching lines, so the report does not stop after one of
  // them.
  EXPECT_EQ(log.Count("Multi objects of singleton behaviour type "), 2);
  EXPECT_TRUE(log.Lines().back().Text.ends_with("has been created.Count:2"));
  EXPECT_NE(log.Lines().back().Text.find("Manager"), std::string::npos);
  engine::Destroy(first->Owner());
  EXPECT_EQ(Manager::Instance(), nullptr);  // even though the second one is alive
  EXPECT_FALSE(second->IsDestroyed());
}

TEST(SingletonBehaviour, DestroyingADuplicateKeepsTheInstance) {
  engine::Engine engine;
  auto* first = engine::GameObject::Create("a")->AddComponent<Manager>();
  auto* duplicate = engine::GameObject::Create("b")->AddComponent<Manager>();
  engine::Destroy(duplicate->Owner());
  EXPECT_EQ(Manager::Instance(), first);
}

TEST(SceneLoader, KeepsTheManagersAcrossTheChangeOfScenes) {
  engine::Engine engine;
  RegisterScenes(engine.Scenes());
  engine.Scenes().Load(SceneLoader::START);
  ASSERT_NE(SceneLoader::Instance(), nullptr);
  EXPECT_EQ(engine.TargetFrameRate, 60);
  EXPECT_FALSE(engine.MultiTouchEnabled);
  // The pointer is kept from before the scene change, so the later lookup proves that the same
  // object survived and not a fresh copy with the same name.
  engine::GameObject* managers = SceneLoader::Instance()->Owner();
  SceneLoader::Instance()->Load();
  EXPECT_EQ(engine.Scenes().Active().Name(), SceneLoader::MAIN);
  EXPECT_EQ(engine.FindObject(ManagersObjectName), managers);
  EXPECT_NE(SceneLoader::Instance(), nullptr);
}

}  // namespace
