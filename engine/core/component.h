#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace zorvik::engine {

class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool Running() const;

 private:
  struct Entry;
  explicit RoutineHandle(std::weak_ptr<Entry> entry) : _entry(std::move(entry)) {}
  std::weak_ptr<Entry> _entry;
  friend class Component;
};

// A behaviour attached to a GameObject. Its handlers run on the frame loop: Awake when it first
// becomes active, OnEnable/OnDisable as it is shown and hidden, Start before its first Update,
// Update and LateUpdate every frame, OnDestroy when it is destroyed.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* Owner() const { return _owner; }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Starts a routine; it runs at once up to its first wait. Routines stop when the owner is
  // hidden or destroyed.
  RoutineHandle StartRoutine(Routine routine, std::string name = "");
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  int RunningRoutineCount() const;

  // Delayed and repeated calls by name, in game seconds; they stop only when cancelled or when
  // the component is destroyed.
  void Invoke(std::string name, double delaySeconds, std::function<void()> action);
  void InvokeRepeating(std::string name, double delaySeconds, double repeatSeconds,
                       std::function<void()> action);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // "phase of path/of/object (its::Type)": how the log names a handler of this component.
  std::string HandlerName(std::string_view phase) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  struct Invocation {
    std::string name;
    double due = 0;
    double repeat = 0;
    std::function<void()> action;
    bool cancelled = false;
  };

  void RunAwake();
  void RunStart();
  void RunEnable();
  void RunDisable();
  void RunDestroy();
  void StepRoutines(bool endOfFrame);
  void StepInvocations(double now);
  bool ResumeEntry(RoutineHandle::Entry& entry);
  void DropStoppedRoutines();

  GameObject* _owner = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enabledCalled = false;
  std::vector<std::shared_ptr<RoutineHandle::Entry>> _routines;
  std::vector<std::shared_ptr<Invocation>> _invocations;

  friend class GameObject;
  friend class Engine;
  friend void Destroy(GameObject* object);
  friend void Destroy(Component* component);
};

}  // namespace zorvik::engine
