/*
 * Builds the awaiters a routine suspends on: each packs a wait kind, with a deadline or condition
 * where needed, which await_suspend moves into the promise. Timed waits store an absolute time:
 * 2.5 seconds asked at 10 gives 12.5.
 */
#include "engine/core/routine.h"

#include "engine/core/engine.h"

namespace zorvik::engine {

detail::WaitAwaiter WaitForSeconds(double gameSeconds) {
  return {{RoutineWait::Kind::GameSeconds, Engine::Current().Time() + gameSeconds, {}}};
}

detail::WaitAwaiter WaitForRealSeconds(double realSeconds) {
  return {{RoutineWait::Kind::RealSeconds, Engine::Current().RealTime() + realSeconds, {}}};
}

detail::WaitAwaiter NextFrame() {
  return {{RoutineWait::Kind::NextFrame, 0, {}}};
}

detail::WaitAwaiter EndOfFrame() {
  return {{RoutineWait::Kind::EndOfFrame, 0, {}}};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace zorvik::engine
