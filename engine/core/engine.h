#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace zorvik::engine {

// The engine: the frame loop, game time and the scenes. One runs at a time; it is reached as
// Engine::Current() by the pieces that stand for the engine's static services.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();
  static Engine* Running();  // null when none runs

  // One frame of `deltaSeconds` real time (game time advances by it times TimeScale, and not
  // at all while the host covers the app; the clock advances by it times TimeScale).
  void Step(double deltaSeconds);
  void RunFrames(int frames, double deltaSeconds = 1.0 / 60);
  // Steps frames at `framesPerSecond` for `seconds` of time at TimeScale (game time, unless the
  // host covers the app).
  void RunSeconds(double seconds, double framesPerSecond = 60);

  // Runs between frames, at the start of the next Step (host callbacks arrive this way).
  void Post(std::function<void()> action);

  double Time() const { return _time; }
  double DeltaTime() const { return _deltaTime; }
  double RealTime() const { return _realTime; }
  double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  int64_t FrameCount() const { return _frameCount; }
  float TimeScale = 1;
  int TargetFrameRate = 60;
  bool MultiTouchEnabled = true;
  int ScreenWidth = 720;  // pixels of the window or the phone screen
  int ScreenHeight = 1280;

  SceneManager& Scenes() { return _scenes; }

  std::vector<GameObject*> AllObjects(bool includeInactive = false);
  GameObject* FindObject(std::string_view name);  // active objects only; a "a/b" path also works
  // An object by a script's path: the first part names an object anywhere in the loaded scenes,
  // the rest goes down by child names ("ui_getmoney/GetBtn"; "view//Button" finds Button at any
  // depth below view, "view//Goal4/GetButton" goes on from Goal4 by child names). A shown match
  // wins over a hidden one; none when nothing is there.
  GameObject* FindPath(std::string_view path);
  // The object at `path` when it is shown (active in the hierarchy); none otherwise.
  GameObject* FindShown(std::string_view path);
  GameObject* FindWithTag(std::string_view tag);
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag);
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (auto* object : AllObjects(includeInactive))
      for (auto* component : object->GetComponents<T>()) found.push_back(component);
    return found;
  }

  // Keeps a destroyed object's memory until the end of the frame, so pointers taken during the
  // frame stay valid.
  void Bury(std::shared_ptr<Object> object) { _graveyard.push_back(std::move(object)); }

 private:
  // The frame's bookkeeping. The engine keeps, in tree order, the live components (on objects
  // active in the hierarchy, not destroyed) that have frame work; it changes only as the tree or
  // a component changes, so a frame walks no tree. A frame works on the list as it stood when it
  // began, as if every live component had been listed: one that gets frame work during the
  // frame joins it at its place, one that became live during the frame waits for the next.
  void Listen(Component& component);  // it just became live
  // Components shown, added or enabled during the frame start as it ends, before it is drawn:
  // what a frame shows has had its Start (a label its text). Their Update begins next frame.
  void StartLateComers();
  void Unlisten(Component& component, bool wasLive);
  void GotFrameWork(Component& component);  // a routine or a delayed call was added
  void TreeChanged();                       // the order of components changed
  void RenumberTree();
  void Number(GameObject& object, uint64_t& order);
  static size_t Insert(std::vector<Component*>& list, Component& component);  // its index
  template <class Pass>
  void EachInFrame(Pass&& pass);
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend void Destroy(GameObject* object);
  friend void Destroy(Component* component);

  SceneManager _scenes;
  double _time = 0;
  double _deltaTime = 0;
  double _realTime = 0;
  double _unscaledDeltaTime = 0;
  int64_t _frameCount = 0;
  std::vector<std::function<void()>> _posted;
  std::vector<std::shared_ptr<Object>> _graveyard;
  std::vector<Component*> _listed;  // sorted by Component::_order
  std::vector<Component*> _frame;   // this frame's components, sorted the same way
  size_t _frameAt = 0;              // the component the frame's current pass is at
  bool _inFrame = false;
  bool _treeChanged = false;  // _listed and the order are rebuilt before the next frame
  bool _someIdle = false;     // a listed component may have no frame work left
  uint64_t _mark = 1;  // advances as each frame begins and ends: stamps when components go live
};

// A template that can be instantiated under a parent: it builds an object tree.
using Prefab = std::function<GameObject*(GameObject* parent)>;
inline GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
  return prefab ? prefab(parent) : nullptr;
}

}  // namespace zorvik::engine
