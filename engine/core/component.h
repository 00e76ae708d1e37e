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
  bool IsActiveAndEnabled() const { return _enabled && IsLive(); }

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
  // The defaults note that the component has no step of its own, so the frame stops calling it
  // (an override has no reason to call them, and must not).
  virtual void Update();
  virtual void LateUpdate();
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

  // Not destroyed, on an object active in the hierarchy: what the frame works on.
  bool IsLive() const { return !IsDestroyed() && _owner && _owner->ActiveInHierarchy(); }
  // Has something for the frame to do: a start to run, a step, routines or delayed calls.
  bool HasFrameWork() const {
    return !_started || !_noUpdate || !_noLateUpdate || !_routines.empty() || !_invocations.empty();
  }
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
  bool _noUpdate = false;
  bool _noLateUpdate = false;
  // The engine's bookkeeping of the components a frame works on (see Engine::Listen).
  bool _listed = false;       // in the engine's list
  uint64_t _order = 0;        // place in the tree, depth first; renumbered when the tree changes
  uint64_t _liveSince = 0;    // the engine's frame mark when it last became live
  uint64_t _liveAtFrame = 0;  // the frame mark of a frame it was live at the start of and left
  std::vector<std::shared_ptr<RoutineHandle::Entry>> _routines;
  std::vector<std::shared_ptr<Invocation>> _invocations;

  friend class GameObject;
  friend class Engine;
  friend void Destroy(GameObject* object);
  friend void Destroy(Component* component);
};

}  // namespace zorvik::engine
