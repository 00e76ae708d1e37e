#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace zorvik::engine {

class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  const std::string& Name() const { return _name; }
  std::vector<GameObject*> RootObjects() const;

 private:
  std::string _name;
  std::vector<std::shared_ptr<GameObject>> _roots;
  friend class GameObject;
  friend class Engine;
  friend class SceneManager;
  friend void Destroy(GameObject* object);
};

// Scenes by name: a scene is built by its registered builder when it is loaded in place of the
// current one; objects marked to survive live in a scene of their own.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  void Register(std::string name, Builder builder);
  bool Has(const std::string& name) const;
  // Unloads the current scene (all its objects but the surviving ones) and builds `name`.
  bool Load(const std::string& name);
  Scene& Active() { return *_active; }
  Scene& Persistent() { return *_persistent; }
  void DontDestroyOnLoad(GameObject* object);
  std::vector<Scene*> Loaded();

 private:
  std::map<std::string, Builder> _builders;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _persistent;
};

}  // namespace zorvik::engine
