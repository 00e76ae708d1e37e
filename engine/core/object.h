#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/vec.h"

namespace zorvik::engine {

class Component;
class GameObject;
class Scene;

bool IsComponentDestroyed(const Component& component);

// Base of everything in a scene: it knows whether it has been destroyed, so checked references
// (Ref<T>) read as none afterwards.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  bool IsDestroyed() const { return _destroyed; }

 protected:
  bool _destroyed = false;
  friend class GameObject;
  friend class Engine;
};

// A checked handle to a GameObject or Component: it never dangles, and reads as none once its
// target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      _target = std::static_pointer_cast<T>(target->shared_from_this());
      _raw = target;
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // Single-threaded like the rest of the scene: a target not expired is alive, so no lock.
  T* Get() const {
    if (!_raw || _target.expired()) return nullptr;
    return _raw->IsDestroyed() ? nullptr : _raw;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::weak_ptr<Object> _target;
  T* _raw = nullptr;
};

class GameObject : public Object {
 public:
  // Creates an object under `parent`, or at the root of the active scene.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  std::string Path() const;

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy && !_destroyed; }
  void SetActive(bool active);

  GameObject* Parent() const { return _parent; }
  Scene* OwnerScene() const;
  void SetParent(GameObject* parent);  // null moves it to the root of its scene
  int ChildCount() const { return static_cast<int>(_children.size()); }
  GameObject* GetChild(int index) const;
  std::vector<GameObject*> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // A descendant by relative path ("a/b/c"), inactive ones included.
  GameObject* Find(std::string_view path) const;
  // The first descendant with this name, searched depth first, inactive ones included.
  GameObject* FindDeep(std::string_view name) const;

  Vec3 LocalPosition;
  Vec3 LocalScale = Vec3::One();
  float LocalRotation = 0;  // degrees around the axis out of the screen
  Vec2 Size;                // rectangle of a UI object, in canvas units
  Vec3 Position() const;    // position in the world
  void SetPosition(Vec3 world);
  Vec3 LossyScale() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& component : _components)
      if (auto* typed = dynamic_cast<T*>(component.get());
          typed && !IsComponentDestroyed(*component))
        return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& component : _components)
      if (auto* typed = dynamic_cast<T*>(component.get());
          typed && !IsComponentDestroyed(*component))
        found.push_back(typed);
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (auto& child : _children)
      if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->_parent)
      if (auto* found = at->GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }

 private:
  GameObject() = default;
  void Attach(std::shared_ptr<Component> component);
  void ActivationChanged(bool nowActive);
  void MarkHierarchy(bool active);
  void DestroyTree();
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto* typed : GetComponents<T>()) found.push_back(typed);
    for (auto& child : _children) child->CollectInChildren(found, includeInactive);
  }

  std::string _name;
  std::string _tag = "Untagged";
  bool _activeSelf = true;
  bool _activeInHierarchy = true;  // own flag and every parent's, kept up to date
  GameObject* _parent = nullptr;
  Scene* _scene = nullptr;
  std::vector<std::shared_ptr<GameObject>> _children;
  std::vector<std::shared_ptr<Component>> _components;

  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend class Component;
  friend void Destroy(GameObject* object);
  friend void Destroy(Component* component);
};

// Destroys an object with all its children and components (their destruction handlers run
// now; references to them read as none from now on).
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace zorvik::engine
