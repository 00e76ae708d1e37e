#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/log.h"
#include "engine/type_name.h"

namespace zorvik {

// The readable, namespace-qualified name of a type, for log lines.
template <class T>
std::string TypeFullName() {
  return engine::TypeName(typeid(T));
}

// Reports a scene that holds more than one component of a manager class.
template <class T>
struct MultiObjectsOfSingletonBehaviourCreated {
  static void Check() {
    if (!engine::Engine::HasCurrent()) return;
    size_t count = engine::Engine::Current().FindObjectsOfType<T>(true).size();
    if (count > 1)
      engine::Log::Error("Multi objects of singleton behaviour type " + TypeFullName<T>() +
                         " has been created.Count:" + std::to_string(count));
  }
};

// Base of every manager: the first component of class T that is created becomes T::Instance(),
// and the answer of each interface in `Answers` (see Linked) that T implements for a lower layer.
template <class T, class... Answers>
class SingletonBehaviour : public engine::Component {
 public:
  static T* Instance() { return s_instance; }

 protected:
  void Awake() override {
    MultiObjectsOfSingletonBehaviourCreated<T>::Check();
    if (s_instance) return;
    s_instance = static_cast<T*>(this);
    (Answers::Link(s_instance), ...);
  }
  // Only the registered component frees the slot: a destroyed duplicate leaves it in place.
  void OnDestroy() override {
    if (s_instance != this) return;
    (Answers::Unlink(s_instance), ...);
    s_instance = nullptr;
  }

 private:
  inline static T* s_instance = nullptr;
};

}  // namespace zorvik
