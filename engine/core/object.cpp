/*
 * Builds and changes the tree of game objects and carries each change to their components. Parents
 * own their children and scenes their roots through shared pointers, while the links upwards are
 * raw. An object has its own switch and a cached flag for the whole hierarchy; SetActive and
 * SetParent update the flags first and then run the handlers through ActivationChanged. The engine
 * hears of a new order by TreeChanged and of components going live or away by Listen and Unlisten.
 * Destroyed objects are handed to its graveyard.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace zorvik::engine {

namespace {
// Turns about the z axis and keeps z: 90 degrees take (1, 0) to (0, 1).
Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float WorldRotation(const GameObject* object) {
  float total = 0;
  for (const GameObject* at = object; at; at = at->Parent()) total += at->LocalRotation;
  return total;
}
}  // namespace

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  std::shared_ptr<GameObject> object(new GameObject());
  object->_name = std::move(name);
  GameObject* raw = object.get();
  if (parent) {
    // Under a hidden parent the object starts hidden; without a parent it joins the active scene,
    // which needs a running Engine.
    raw->_activeInHierarchy = parent->_activeInHierarchy;
    raw->_parent = parent;
    raw->_scene = parent->_scene;
    parent->_children.push_back(std::move(object));
  } else {
    Scene& scene = Engine::Current().Scenes().Active();
    raw->_scene = &scene;
    scene._roots.push_back(std::move(object));
  }
  return raw;
}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
  return _parent ? _parent->Path() + "/" + _name : _name;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active || _destroyed) return;
  // Below a hidden parent only the switch is stored; it counts once an ancestor's MarkHierarchy
  // comes down here.
  bool parentActive = !_parent || _parent->_activeInHierarchy;
  _activeSelf = active;
  if (parentActive) {
    MarkHierarchy(active);
    ActivationChanged(active);
  }
}

// The cached flag of the whole subtree is set before any handler runs, so handlers see a
// consistent tree.
void GameObject::MarkHierarchy(bool active) {
  _activeInHierarchy = active;
  for (auto& child : _children)
    if (child->_activeSelf) child->MarkHierarchy(active);
}

void GameObject::ActivationChanged(bool nowActive) {
  auto self = shared_from_this();  // a handler may destroy us
  std::vector<std::shared_ptr<Component>> components = _components;
  Engine* engine = Engine::Running();
  for (auto& component : components) {
    if (component->IsDestroyed() || _destroyed) continue;
    if (nowActive) {
      // Comes before Awake so that _liveSince is current: a routine started in Awake could
      // otherwise pass for one of a component that was live at the frame's start.
      if (engine) engine->Listen(*component);
      component->RunAwake();
      if (component->_enabled) component->RunEnable();
    } else {
      if (engine) engine->Unlisten(*component, true);
      component->StopAllRoutines();
      if (component->_enabled) component->RunDisable();
    }
  }
  // Handlers may have changed the children by now; one that is switched off, destroyed or moved
  // away is passed over.
  std::vector<std::shared_ptr<GameObject>> children = _children;
  for (auto& child : children)
    if (child->_activeSelf && !child->_destroyed && child->_parent == this)
      child->ActivationChanged(nowActive);
}

Scene* GameObject::OwnerScene() const {
  return _scene;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == _parent || parent == this || _destroyed) return;
  for (GameObject* at = parent; at; at = at->_parent)
    if (at == this) return;  // would make a cycle
  bool wasActive = _activeInHierarchy;
  auto& from = _parent ? _parent->_children : _scene->_roots;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
  std::shared_ptr<GameObject> self = *it;
  from.erase(it);
  _parent = parent;
  if (parent) {
    parent->_children.push_back(self);
  } else {
    _scene->_roots.push_back(self);
  }
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    at->_scene = parent ? parent->_scene : _scene;
    for (auto& child : at->_children) stack.push_back(child.get());
  }
  // Reported before the handlers run, so that Listen and Unlisten leave the outdated order alone.
  if (Engine* engine = Engine::Running()) engine->TreeChanged();
  // Handlers run only if the effective state changes: a move between two shown parents causes
  // none. Local values stay as they were, so the world position follows the new parent.
  bool nowActive = _activeSelf && (!parent || parent->_activeInHierarchy);
  if (wasActive != nowActive) {
    MarkHierarchy(nowActive);
    ActivationChanged(nowActive);
  }
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[index].get();
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> children;
  children.reserve(_children.size());
  for (auto& child : _children) children.push_back(child.get());
  return children;
}

int GameObject::SiblingIndex() const {
  const auto& siblings = _parent ? _parent->_children : _scene->_roots;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = _parent ? _parent->_children : _scene->_roots;
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
  if (it == siblings.end()) return;
  std::shared_ptr<GameObject> self = *it;
  siblings.erase(it);
  // The index counts the list without this object: the first of three moved to 2 becomes the last,
  // as it would with 99.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, std::move(self));
  if (Engine* engine = Engine::Running()) engine->TreeChanged();
}

// Descends one level per path part, passing over destroyed children but not hidden ones. An empty
// path yields null, not this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& child : at->_children)
      if (child->_name == part && !child->_destroyed) {
        next = child.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

// Searches a child's whole subtree before the next sibling, so a deep match in the first child
// beats a direct child further on.
GameObject* GameObject::FindDeep(std::string_view name) const {
  for (auto& child : _children) {
    if (child->_destroyed) continue;
    if (child->_name == name) return child.get();
    if (auto* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

Vec3 GameObject::LossyScale() const {
  Vec3 scale = LocalScale;
  for (const GameObject* at = _parent; at; at = at->_parent) scale = scale * at->LocalScale;
  return scale;
}

Vec3 GameObject::Position() const {
  if (!_parent) return LocalPosition;
  // With the parent at (10, 0), scale 2 and rotated 90 degrees, a local (3, 0) is scaled to (6,
  // 0), turned to (0, 6) and ends at (10, 6).
  Vec3 scaled = LocalPosition * _parent->LossyScale();
  return _parent->Position() + Rotate(scaled, WorldRotation(_parent));
}

void GameObject::SetPosition(Vec3 world) {
  if (!_parent) {
    LocalPosition = world;
    return;
  }
  // Undoes Position in reverse order: shift, turn back, then divide by the scale. An axis of zero
  // scale has no inverse and gets 0.
  Vec3 relative = Rotate(world - _parent->Position(), -WorldRotation(_parent));
  Vec3 scale = _parent->LossyScale();
  auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  LocalPosition = {divide(relative.x, scale.x), divide(relative.y, scale.y),
                   divide(relative.z, scale.z)};
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  component->_owner = this;
  _components.push_back(component);
  Engine* engine = Engine::Running();
  if (engine) engine->TreeChanged();
  if (ActiveInHierarchy()) {
    if (engine) engine->Listen(*component);
    component->RunAwake();
    // Awake may have destroyed the component. On a hidden object both handlers wait for
    // ActivationChanged.
    if (component->_enabled && !component->IsDestroyed()) component->RunEnable();
  }
}

void GameObject::DestroyTree() {
  if (_destroyed) return;
  bool wasActive = ActiveInHierarchy();
  std::vector<std::shared_ptr<GameObject>> children = _children;
  // Children go first, so their OnDestroy runs while the parent's components are still there.
  for (auto& child : children) child->DestroyTree();
  std::vector<std::shared_ptr<Component>> components = _components;
  for (auto& component : components) {
    if (component->IsDestroyed()) continue;
    component->StopAllRoutines();
    component->CancelInvoke();
    if (wasActive && component->_enabled) component->RunDisable();
    component->RunDestroy();
    // Comes after the handlers, as an Invoke made in OnDisable may have put the component back in
    // the list, which holds raw pointers.
    if (Engine* engine = Engine::Running()) engine->Unlisten(*component, wasActive);
  }
  _destroyed = true;
  if (Engine::HasCurrent()) {
    for (auto& component : components) Engine::Current().Bury(component);
    for (auto& child : children) Engine::Current().Bury(child);
  }
}

void Destroy(GameObject* object) {
  if (!object || object->_destroyed) return;
  auto self = std::static_pointer_cast<GameObject>(object->shared_from_this());
  object->DestroyTree();
  auto& siblings = object->_parent ? object->_parent->_children : object->_scene->_roots;
  // No TreeChanged is needed: taking an object out leaves the order of the others intact.
  std::erase_if(siblings, [&](auto& p) { return p.get() == object; });
  if (Engine::HasCurrent()) Engine::Current().Bury(self);
}

void Destroy(Component* component) {
  if (!component || component->IsDestroyed()) return;
  GameObject* owner = component->_owner;
  // Holds the component while its owner's list lets go of it; Bury then keeps it until the frame
  // ends.
  auto self = std::static_pointer_cast<Component>(component->shared_from_this());
  component->StopAllRoutines();
  component->CancelInvoke();
  bool wasLive = owner && owner->ActiveInHierarchy();
  if (wasLive && component->_enabled) component->RunDisable();
  component->RunDestroy();
  if (Engine* engine = Engine::Running()) engine->Unlisten(*component, wasLive);
  if (owner) std::erase_if(owner->_components, [&](auto& p) { return p.get() == component; });
  if (Engine::HasCurrent()) Engine::Current().Bury(self);
}

}  // namespace zorvik::engine
