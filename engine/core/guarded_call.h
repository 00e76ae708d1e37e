#pragma once

#include <exception>
#include <string>

#include "engine/log.h"

namespace zorvik::engine {

// Runs a game handler; an exception it throws is logged and goes no further, as a faulty
// handler must not stop the frame loop. `describe()` names the handler in the log line; it is
// only called when the handler fails.
template <class Describe, class F>
void GuardedCallNamed(Describe&& describe, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error(describe() + ": " + error.what());
  } catch (...) {
    Log::Error(describe() + ": unknown error");
  }
}

template <class F>
void GuardedCall(const char* what, F&& call) {
  GuardedCallNamed([what] { return std::string(what); }, std::forward<F>(call));
}

}  // namespace zorvik::engine
