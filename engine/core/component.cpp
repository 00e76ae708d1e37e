/*
 * Drives a component through its lifecycle handlers, routines and delayed calls. Flags keep a
 * handler from running twice for one change of state, and exceptions from game code are logged
 * rather than passed on. A started routine lives in an entry held by the component; StepRoutines
 * tests the wait of its innermost coroutine and lets ResumeEntry run it on. Stopping only marks an
 * entry, and DropStoppedRoutines frees the coroutine once it is not executing. Delayed calls work
 * alike: copy the list, check the flags, run, then erase.
 */
#include "engine/core/component.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/guarded_call.h"
#include "engine/type_name.h"

namespace zorvik::engine {

struct RoutineHandle::Entry {
  Routine::Handle root;
  std::string name;
  bool stopped = false;
  bool running = false;
  // Frame of the latest resume, not just of the start: StepRoutines rewrites it, and NextFrame is
  // measured from it, so a routine resumed in frame 7 goes on in frame 8.
  int64_t startedFrame = 0;
};

bool RoutineHandle::Running() const {
  auto entry = _entry.lock();
  return entry && !entry->stopped;
}

namespace {
Routine::Handle Innermost(Routine::Handle handle) {
  while (handle.promise().child) handle = handle.promise().child;
  return handle;
}

Routine::Handle OuterOf(Routine::Handle root, Routine::Handle inner) {
  for (Routine::Handle at = root; at.promise().child; at = at.promise().child)
    if (at.promise().child == inner) return at;
  return {};
}

bool WaitIsOver(const RoutineWait& wait, bool endOfFrame, int64_t startedFrame) {
  Engine& engine = Engine::Current();
  using Kind = RoutineWait::Kind;
  // EndOfFrame waits end only in the end-of-frame pass and the others only in the ordinary one, so
  // a routine can move in both passes of one frame.
  if (wait.kind == Kind::EndOfFrame) return endOfFrame;
  if (endOfFrame) return false;
  switch (wait.kind) {
    case Kind::Immediately:
      return true;
    case Kind::NextFrame:
      return engine.FrameCount() > startedFrame;
    case Kind::GameSeconds:
      return engine.Time() >= wait.until;
    case Kind::RealSeconds:
      return engine.RealTime() >= wait.until;
    case Kind::Until: {
      // Stays false when the condition throws: the error is logged and the condition is asked
      // again next frame. An empty condition counts as met.
      bool done = false;
      GuardedCall("WaitUntil", [&] { done = !wait.condition || wait.condition(); });
      return done;
    }
    default:
      return true;
  }
}
}  // namespace

bool IsComponentDestroyed(const Component& component) {
  return component.IsDestroyed();
}

Component::~Component() {
  for (auto& entry : _routines)
    if (entry->root) entry->root.destroy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled || IsDestroyed()) return;
  _enabled = enabled;
  if (!_owner || !_owner->ActiveInHierarchy()) return;
  if (enabled) {
    RunAwake();
    RunEnable();
  } else {
    RunDisable();
  }
}

void Component::Update() {
  _noUpdate = true;
}

void Component::LateUpdate() {
  _noLateUpdate = true;
}

void Component::RunAwake() {
  if (_awoken || IsDestroyed()) return;
  // Set before the handler runs, so an Awake that throws or causes another activation is not run
  // again.
  _awoken = true;
  GuardedCallNamed([&] { return HandlerName("Awake"); }, [&] { Awake(); });
}

void Component::RunStart() {
  if (_started || IsDestroyed()) return;
  _started = true;
  GuardedCallNamed([&] { return HandlerName("Start"); }, [&] { Start(); });
}

void Component::RunEnable() {
  if (_enabledCalled || IsDestroyed()) return;
  _enabledCalled = true;
  GuardedCallNamed([&] { return HandlerName("OnEnable"); }, [&] { OnEnable(); });
}

void Component::RunDisable() {
  if (!_enabledCalled) return;
  _enabledCalled = false;
  GuardedCallNamed([&] { return HandlerName("OnDisable"); }, [&] { OnDisable(); });
}

void Component::RunDestroy() {
  if (IsDestroyed()) return;
  if (_awoken) GuardedCallNamed([&] { return HandlerName("OnDestroy"); }, [&] { OnDestroy(); });
  _destroyed = true;
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  if (!routine.Valid() || IsDestroyed()) return {};
  if (!_owner || !_owner->ActiveInHierarchy()) {
    Log::Error("Routine " + name + " not started: its object is inactive");
    return {};
  }
  auto entry = std::make_shared<RoutineHandle::Entry>();
  entry->root = routine.Release();
  entry->name = std::move(name);
  entry->startedFrame = Engine::HasCurrent() ? Engine::Current().FrameCount() : 0;
  _routines.push_back(entry);
  // A component with nothing left to do is dropped from the engine's list, so it must be announced
  // again or the routine would not be stepped.
  if (Engine* engine = Engine::Running()) engine->GotFrameWork(*this);
  ResumeEntry(*entry);
  DropStoppedRoutines();
  return RoutineHandle(entry);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (auto entry = handle._entry.lock()) entry->stopped = true;
  DropStoppedRoutines();
}

void Component::StopRoutine(std::string_view name) {
  for (auto& entry : _routines)
    if (entry->name == name) entry->stopped = true;
  DropStoppedRoutines();
}

void Component::StopAllRoutines() {
  for (auto& entry : _routines) entry->stopped = true;
  DropStoppedRoutines();
}

int Component::RunningRoutineCount() const {
  return static_cast<int>(
      std::count_if(_routines.begin(), _routines.end(), [](auto& e) { return !e->stopped; }));
}

// Resumes the innermost routine of an entry if its wait is over; returns whether it moved.
bool Component::ResumeEntry(RoutineHandle::Entry& entry) {
  bool moved = false;
  entry.running = true;
  // Goes round as long as no wait stands in the way: into a nested routine, through an Immediately
  // wait, or back out to the caller of a finished one.
  while (!entry.stopped) {
    Routine::Handle inner = Innermost(entry.root);
    inner.resume();
    moved = true;
    if (inner.promise().error) {
      try {
        std::rethrow_exception(inner.promise().error);
      } catch (const std::exception& error) {
        Log::Error(HandlerName("Routine " + entry.name) + ": " + error.what());
      } catch (...) {
        Log::Error(HandlerName("Routine " + entry.name) + ": unknown error");
      }
      // An error in a nested routine ends the whole entry; the outer coroutine does not get to
      // handle it.
      entry.stopped = true;
      break;
    }
    if (!inner.done()) {
      if (inner.promise().child) continue;  // it just started a nested routine: run that now
      if (inner.promise().wait.kind == RoutineWait::Kind::Immediately) continue;
      break;
    }
    if (inner == entry.root) {
      entry.stopped = true;
      break;
    }
    Routine::Handle outer = OuterOf(entry.root, inner);
    // Unlinked before it is destroyed, so Innermost cannot follow a dead handle. The loop then
    // resumes the outer coroutine in the same frame.
    outer.promise().child = {};
    inner.destroy();
    outer.promise().wait = {};
  }
  entry.running = false;
  return moved;
}

void Component::StepRoutines(bool endOfFrame) {
  if (_routines.empty()) return;
  // Routine bodies may start or stop routines, which changes _routines; the copy keeps the loop
  // and the entries valid.
  auto entries = _routines;
  int64_t frame = Engine::Current().FrameCount();
  for (auto& entry : entries) {
    if (entry->stopped || entry->running) continue;
    if (!_owner || !_owner->ActiveInHierarchy()) continue;
    Routine::Handle inner = Innermost(entry->root);
    if (!WaitIsOver(inner.promise().wait, endOfFrame, entry->startedFrame)) continue;
    entry->startedFrame = frame;
    ResumeEntry(*entry);
  }
  DropStoppedRoutines();
}

void Component::DropStoppedRoutines() {
  std::erase_if(_routines, [](const std::shared_ptr<RoutineHandle::Entry>& entry) {
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running entry
    // stays until a later call.
    if (!entry->stopped || entry->running) return false;
    if (entry->root) entry->root.destroy();
    entry->root = {};
    return true;
  });
}

void Component::Invoke(std::string name, double delaySeconds, std::function<void()> action) {
  InvokeRepeating(std::move(name), delaySeconds, 0, std::move(action));
}

void Component::InvokeRepeating(std::string name, double delaySeconds, double repeatSeconds,
                                std::function<void()> action) {
  if (IsDestroyed()) return;
  double now = Engine::HasCurrent() ? Engine::Current().Time() : 0;
  _invocations.push_back(std::make_shared<Invocation>(
      Invocation{std::move(name), now + delaySeconds, repeatSeconds, std::move(action)}));
  if (Engine* engine = Engine::Running()) engine->GotFrameWork(*this);
}

void Component::CancelInvoke(std::string_view name) {
  for (auto& invocation : _invocations)
    if (invocation->name == name) invocation->cancelled = true;
  std::erase_if(_invocations, [](auto& i) { return i->cancelled; });
}

void Component::CancelInvoke() {
  // Flags are set as well as the list cleared because StepInvocations may be going through its own
  // copy.
  for (auto& invocation : _invocations) invocation->cancelled = true;
  _invocations.clear();
}

bool Component::IsInvoking(std::string_view name) const {
  return std::any_of(_invocations.begin(), _invocations.end(),
                     [&](auto& i) { return !i->cancelled && i->name == name; });
}

std::string Component::HandlerName(std::string_view phase) const {
  std::string path = _owner ? _owner->Path() : std::string("(no object)");
  return std::string(phase) + " of " + path + " (" + TypeName(typeid(*this)) + ")";
}

void Component::StepInvocations(double now) {
  if (_invocations.empty()) return;
  auto due = _invocations;
  for (auto& invocation : due) {
    if (invocation->cancelled || invocation->due > now || IsDestroyed()) continue;
    if (invocation->repeat > 0) {
      // Counted from the due time, not from `now`, so calls do not drift; one is made per frame at
      // most. With due 1.0, repeat 0.5 and now 2.2 the action runs once and due becomes 1.5, to be
      // caught up in later frames.
      invocation->due += invocation->repeat;
    } else {
      // A single call is marked before it runs, so IsInvoking no longer counts it inside the
      // action, which may schedule the same name afresh.
      invocation->cancelled = true;
    }
    GuardedCallNamed([&] { return HandlerName(invocation->name); },
                     [&] {
                       if (invocation->action) invocation->action();
                     });
  }
  std::erase_if(_invocations, [](auto& i) { return i->cancelled; });
}

}  // namespace zorvik::engine
