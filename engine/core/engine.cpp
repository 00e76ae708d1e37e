/*
 * Runs the frame loop over a list of live components kept sorted by tree position, and looks
 * objects up by walking the loaded scenes. Each Step advances the times, runs the posted actions,
 * brings the list up to date if the tree changed, and makes six passes over a copy of it: starts,
 * updates, delayed calls, routines, late updates and end-of-frame routines. Handlers may show,
 * hide or destroy things in mid-pass, so changes to the list go through Listen, Unlisten,
 * GotFrameWork and TreeChanged, which compare frame marks to tell who was live when the frame
 * began.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/clock.h"
#include "engine/core/guarded_call.h"
#include "engine/host_bridge.h"

namespace zorvik::engine {

namespace {
Engine* g_current = nullptr;

// Adds parents before their children. An inactive object ends the walk of its branch, since
// nothing below it can be active in the hierarchy.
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
  // The roots go while g_current is still set, so destruction handlers can still reach
  // Engine::Current().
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

Engine* Engine::Running() {
  return g_current;
}

// The list must already be sorted by _order, as the place is found by binary search.
size_t Engine::Insert(std::vector<Component*>& list, Component& component) {
  auto at = std::lower_bound(list.begin(), list.end(), component._order,
                             [](const Component* c, uint64_t order) { return c->_order < order; });
  return static_cast<size_t>(list.insert(at, &component) - list.begin());
}

void Engine::Listen(Component& component) {
  if (!component.IsLive()) return;
  // Stamped even when the component isn't listed now, because GotFrameWork reads it later.
  component._liveSince = _mark;
  if (_treeChanged || component._listed || !component.HasFrameWork()) return;
  Insert(_listed, component);
  component._listed = true;
}

void Engine::Unlisten(Component& component, bool wasLive) {
  // Remembers that it was live at the frame's start, so hiding and showing it again within one
  // frame doesn't cost it the remaining passes.
  if (wasLive && _inFrame && component._liveSince < _mark) component._liveAtFrame = _mark;
  if (!component._listed) return;
  component._listed = false;
  // TreeChanged has already emptied the list, so there is nothing to erase.
  if (_treeChanged) return;
  auto at = std::lower_bound(_listed.begin(), _listed.end(), component._order,
                             [](const Component* c, uint64_t order) { return c->_order < order; });
  if (at != _listed.end() && *at == &component) _listed.erase(at);
}

void Engine::GotFrameWork(Component& component) {
  if (!component.IsLive()) return;
  if (!_treeChanged && !component._listed) {
    Insert(_listed, component);
    component._listed = true;
  }
  // Live when the frame began, it takes part in the rest of this frame's passes.
  bool liveAtFrameStart = component._liveSince < _mark || component._liveAtFrame == _mark;
  if (!_inFrame || !liveAtFrameStart) return;
  auto at = std::lower_bound(_frame.begin(), _frame.end(), component._order,
                             [](const Component* c, uint64_t order) { return c->_order < order; });
  if (at != _frame.end() && *at == &component) return;
  // An insertion at or before the current index pushes the current component one place right;
  // without the step it would run twice. With _frameAt at 3 and an insertion at 1, the current one
  // is now at 4, and the newcomer joins from the next pass.
  if (Insert(_frame, component) <= _frameAt) ++_frameAt;
}

// Orders keep their old values until RenumberTree, which runs only outside the passes, so _frame
// stays sorted for the rest of the frame.
void Engine::TreeChanged() {
  _treeChanged = true;
  _listed.clear();
}

void Engine::Number(GameObject& object, uint64_t& order) {
  if (object.IsDestroyed()) return;
  for (auto& component : object._components) {
    // Components without work or on hidden objects are numbered too, so they can be inserted at
    // their place later without another walk.
    component->_order = ++order;
    component->_listed = component->IsLive() && component->HasFrameWork();
    if (component->_listed) _listed.push_back(component.get());
  }
  for (auto& child : object._children) Number(*child, order);
}

void Engine::RenumberTree() {
  _listed.clear();
  uint64_t order = 0;
  for (Scene* scene : _scenes.Loaded())
    for (auto& root : scene->_roots) Number(*root, order);
  _treeChanged = false;
}

template <class Pass>
void Engine::EachInFrame(Pass&& pass) {
  // Goes by index and rereads the size each time, since a handler can make _frame grow.
  for (_frameAt = 0; _frameAt < _frame.size(); ++_frameAt) pass(*_frame[_frameAt]);
}

void Engine::Step(double deltaSeconds) {
  // The negated comparison also catches NaN; a bad step becomes a frame of zero length.
  if (!(deltaSeconds >= 0) || !std::isfinite(deltaSeconds)) deltaSeconds = 0;
  _unscaledDeltaTime = deltaSeconds;
  _deltaTime = Host::Current().CoversApp() ? 0 : deltaSeconds * TimeScale;
  _time += _deltaTime;
  _realTime += deltaSeconds;
  ++_frameCount;
  Clock::Advance(deltaSeconds * TimeScale);

  // Taken out whole first, so an action posted by one of these waits for the next Step.
  auto posted = std::move(_posted);
  _posted.clear();
  for (auto& action : posted) GuardedCall("host message", action);

  // The frame works on the list as it stands now; pointers in it stay valid to the frame's end
  // (destroyed objects are kept in the graveyard until then).
  if (_treeChanged) RenumberTree();
  _frame.assign(_listed.begin(), _listed.end());
  // Whatever was live before now has a smaller stamp than _mark; what goes live during the passes
  // gets an equal one.
  ++_mark;
  _inFrame = true;
  EachInFrame([](Component& c) {
    if (!c._started && c.IsActiveAndEnabled()) c.RunStart();
  });
  EachInFrame([](Component& c) {
    if (c._started && !c._noUpdate && c.IsActiveAndEnabled())
      GuardedCallNamed([&] { return c.HandlerName("Update"); }, [&] { c.Update(); });
  });
  EachInFrame([this](Component& c) {
    // Asks only whether it is destroyed, so disabling a component earlier in the frame doesn't
    // skip its delayed calls here.
    if (!c._invocations.empty() && !c.IsDestroyed()) c.StepInvocations(_time);
  });
  EachInFrame([](Component& c) {
    if (!c._routines.empty() && !c.IsDestroyed()) c.StepRoutines(false);
  });
  EachInFrame([](Component& c) {
    if (c._started && !c._noLateUpdate && c.IsActiveAndEnabled())
      GuardedCallNamed([&] { return c.HandlerName("LateUpdate"); }, [&] { c.LateUpdate(); });
  });
  EachInFrame([this](Component& c) {
    if (!c._routines.empty() && !c.IsDestroyed()) c.StepRoutines(true);
    if (c._listed && !c.HasFrameWork()) _someIdle = true;
  });
  _inFrame = false;
  ++_mark;
  StartLateComers();

  // Idle components are dropped together after the passes; after a tree change the rebuild leaves
  // them out anyway.
  if (_someIdle && !_treeChanged)
    std::erase_if(_listed, [](Component* c) {
      if (c->HasFrameWork()) return false;
      c->_listed = false;
      return true;
    });
  _someIdle = false;
  _frame.clear();
  _graveyard.clear();
}

void Engine::StartLateComers() {
  if (_treeChanged) RenumberTree();
  // A separate list, because a Start may change _listed. Each is checked again before its turn, as
  // an earlier Start may have hidden it.
  std::vector<Component*> late;
  for (Component* component : _listed)
    if (!component->_started && component->IsActiveAndEnabled()) late.push_back(component);
  for (Component* component : late)
    if (component->IsActiveAndEnabled()) component->RunStart();
}

void Engine::RunFrames(int frames, double deltaSeconds) {
  for (int i = 0; i < frames; ++i) Step(deltaSeconds);
}

void Engine::RunSeconds(double seconds, double framesPerSecond) {
  double frame = 1.0 / framesPerSecond;
  // Counted apart from game time, which stands still while the host covers the app.
  double at = _time;
  // The small tolerance keeps rounding from adding an extra frame. At TimeScale 1, 0.04 s at 60
  // frames per second gives two full frames and a last one of about 0.0067 s.
  double end = at + seconds - 1e-9;
  while (at < end) {
    double step = std::min(frame, (end - at) / TimeScale + 1e-9);
    Step(step);
    at += step * TimeScale;
  }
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
    // If this namesake lacks the rest of the path or the match is hidden, the search goes on to
    // the next one.
    GameObject* found = object->Find(name.substr(slash + 1));
    if (found && found->ActiveInHierarchy()) return found;
  }
  return nullptr;
}

namespace {
// "Goal4/GotoButton" below `root`: its first name at any depth, the rest by child names.
GameObject* FindDeepPath(const GameObject& root, std::string_view path) {
  size_t slash = path.find('/');
  // Only the first match in depth-first order is followed; a later object of the same name isn't
  // tried.
  GameObject* first = root.FindDeep(path.substr(0, slash));
  if (!first || slash == std::string_view::npos) return first;
  return first->Find(path.substr(slash + 1));
}
}  // namespace

GameObject* Engine::FindShown(std::string_view path) {
  GameObject* object = FindPath(path);
  return object && object->ActiveInHierarchy() ? object : nullptr;
}

GameObject* Engine::FindPath(std::string_view path) {
  std::string_view first = path.substr(0, path.find('/'));
  // For "view//Button", first is "view" and rest is "/Button"; the slash left in front is what
  // marks a search at any depth.
  std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : "";
  bool deep = !rest.empty() && rest.front() == '/';
  if (deep) rest.remove_prefix(1);
  GameObject* hidden = nullptr;
  for (GameObject* object : AllObjects(true)) {
    if (object->Name() != first) continue;
    GameObject* found = rest.empty() ? object
                        : deep       ? FindDeepPath(*object, rest)
                                     : object->Find(rest);
    if (!found) continue;
    if (found->ActiveInHierarchy()) return found;
    // Keeps the first hidden match as a fallback while later namesakes are still checked for a
    // shown one.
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
