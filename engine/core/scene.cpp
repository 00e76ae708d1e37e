/*
 * Keeps one active scene, replaced on each load, beside a persistent one that loads leave alone.
 * Load looks up the builder first, so an unknown name leaves the current scene untouched; then it
 * destroys the old roots, installs an empty scene and lets the builder fill it. DontDestroyOnLoad
 * moves a whole tree into the persistent scene.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"
#include "engine/log.h"

namespace zorvik::engine {

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (auto& root : _roots)
    if (!root->IsDestroyed()) roots.push_back(root.get());
  return roots;
}

SceneManager::SceneManager()
    : _active(std::make_unique<Scene>("")),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {}

void SceneManager::Register(std::string name, Builder builder) {
  _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) const {
  return _builders.contains(name);
}

bool SceneManager::Load(const std::string& name) {
  auto it = _builders.find(name);
  if (it == _builders.end()) {
    Log::Error("Scene '" + name +
               "' couldn't be loaded because it has not been added to the build");
    return false;
  }
  // RootObjects returns a copy, so this loop doesn't depend on _roots staying unchanged while
  // Destroy runs.
  for (GameObject* root : _active->RootObjects()) Destroy(root);
  // The old scene object stays alive until the frame ends: its objects may still be on the stack.
  if (Engine::HasCurrent()) {
    auto old = std::shared_ptr<Scene>(_active.release());
    struct SceneHolder : Object {
      std::shared_ptr<Scene> scene;
    };
    auto holder = std::make_shared<SceneHolder>();
    holder->scene = std::move(old);
    Engine::Current().Bury(holder);
  }
  // Installed before the builder runs, so parentless objects the builder creates land in the new
  // scene.
  _active = std::make_unique<Scene>(name);
  it->second(*_active);
  return true;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  while (object && object->Parent()) object = object->Parent();
  if (!object || object->OwnerScene() == _persistent.get()) return;
  Scene* from = object->OwnerScene();
  auto it = std::find_if(from->_roots.begin(), from->_roots.end(),
                         [&](auto& root) { return root.get() == object; });
  if (it == from->_roots.end()) return;
  // This copy of the shared pointer keeps the object alive between the erase and the push_back.
  auto moved = *it;
  from->_roots.erase(it);
  _persistent->_roots.push_back(moved);
  if (Engine* engine = Engine::Running()) engine->TreeChanged();
  // Only the root sits in a scene's list, but each object carries its own _scene pointer, so the
  // whole tree is walked.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    at->_scene = _persistent.get();
    for (auto* child : at->Children()) stack.push_back(child);
  }
}

std::vector<Scene*> SceneManager::Loaded() {
  return {_active.get(), _persistent.get()};
}

}  // namespace zorvik::engine
