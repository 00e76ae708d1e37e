#include "engine/core/engine.h"

#include <cmath>
#include <stdexcept>

#include "engine/clock.h"
#include "engine/core/guarded_call.h"

namespace zorvik::engine {

namespace {
Engine* g_current = nullptr;

void Collect(GameObject* object, bool includeInactive, std::vector<GameObject*>& out) {
  if (object->IsDestroyed() || (!includeInactive && !object->ActiveInHierarchy())) return;
  out.push_back(object);
  for (auto* child : object->Children()) Collect(child, includeInactive, out);
}
}  // namespace

Engine::Engine() {
  if (g_current) throw std::logic_error("only one Engine may run at a time");
  g_current = this;
}

Engine::~Engine() {
  for (Scene* scene : _scenes.Loaded())
    for (GameObject* root : scene->RootObjects()) Destroy(root);
  _graveyard.clear();
  g_current = nullptr;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no Engine is running");
  return *g_current;
}

bool Engine::HasCurrent() {
  return g_current != nullptr;
}

void Engine::Post(std::function<void()> action) {
  _posted.push_back(std::move(action));
}

void Engine::CollectLiveComponents(GameObject* object) {
  if (object->IsDestroyed() || !object->ActiveInHierarchy()) return;
  for (auto& component : object->_components)
    if (!component->IsDestroyed()) _frameComponents.push_back(component);
  for (auto& child : object->_children) CollectLiveComponents(child.get());
}

void Engine::Step(double deltaSeconds) {
  if (!(deltaSeconds >= 0) || !std::isfinite(deltaSeconds)) deltaSeconds = 0;
  _unscaledDeltaTime = deltaSeconds;
  _deltaTime = deltaSeconds * TimeScale;
  _time += _deltaTime;
  _realTime += deltaSeconds;
  ++_frameCount;
  Clock::Advance(_deltaTime);

  auto posted = std::move(_posted);
  _posted.clear();
  for (auto& action : posted) GuardedCall("host message", action);

  // The frame works on a snapshot, so handlers may add and destroy objects freely.
  _frameComponents.clear();
  for (Scene* scene : _scenes.Loaded())
    for (auto& root : scene->_roots) CollectLiveComponents(root.get());
  auto components = std::move(_frameComponents);
  for (auto& component : components)
    if (component->IsActiveAndEnabled()) component->RunStart();
  for (auto& component : components)
    if (component->IsActiveAndEnabled() && component->_started)
      GuardedCallNamed([&] { return component->HandlerName("Update"); },
                       [&] { component->Update(); });
  for (auto& component : components)
    if (!component->IsDestroyed()) component->StepInvocations(_time);
  for (auto& component : components)
    if (!component->IsDestroyed()) component->StepRoutines(false);
  for (auto& component : components)
    if (component->IsActiveAndEnabled() && component->_started)
      GuardedCallNamed([&] { return component->HandlerName("LateUpdate"); },
                       [&] { component->LateUpdate(); });
  for (auto& component : components)
    if (!component->IsDestroyed()) component->StepRoutines(true);

  components.clear();
  _frameComponents = std::move(components);  // keeps its capacity for the next frame
  _graveyard.clear();
}

void Engine::RunFrames(int frames, double deltaSeconds) {
  for (int i = 0; i < frames; ++i) Step(deltaSeconds);
}

void Engine::RunSeconds(double seconds, double framesPerSecond) {
  double frame = 1.0 / framesPerSecond;
  double end = _time + seconds - 1e-9;
  while (_time < end) Step(std::min(frame, (end - _time) / TimeScale + 1e-9));
}

std::vector<GameObject*> Engine::AllObjects(bool includeInactive) {
  std::vector<GameObject*> all;
  for (Scene* scene : _scenes.Loaded())
    for (GameObject* root : scene->RootObjects()) Collect(root, includeInactive, all);
  return all;
}

GameObject* Engine::FindObject(std::string_view name) {
  size_t slash = name.find('/');
  std::string_view first = name.substr(0, slash);
  for (GameObject* object : AllObjects(false)) {
    if (object->Name() != first) continue;
    if (slash == std::string_view::npos) return object;
    GameObject* found = object->Find(name.substr(slash + 1));
    if (found && found->ActiveInHierarchy()) return found;
  }
  return nullptr;
}

GameObject* Engine::FindPath(std::string_view path) {
  std::string_view first = path.substr(0, path.find('/'));
  std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : "";
  bool deep = !rest.empty() && rest.front() == '/';
  if (deep) rest.remove_prefix(1);
  GameObject* hidden = nullptr;
  for (GameObject* object : AllObjects(true)) {
    if (object->Name() != first) continue;
    GameObject* found = rest.empty() ? object : deep ? object->FindDeep(rest) : object->Find(rest);
    if (!found) continue;
    if (found->ActiveInHierarchy()) return found;
    if (!hidden) hidden = found;
  }
  return hidden;
}

GameObject* Engine::FindWithTag(std::string_view tag) {
  for (GameObject* object : AllObjects(false))
    if (object->Tag() == tag) return object;
  return nullptr;
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (GameObject* object : AllObjects(false))
    if (object->Tag() == tag) found.push_back(object);
  return found;
}

}  // namespace zorvik::engine
