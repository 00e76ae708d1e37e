#pragma once

#include <exception>
#include <string>

#include "engine/log.h"

namespace zorvik::engine {

// Runs a game handler; an exception it throws is logged and goes no further, as a faulty
// handler must not stop the frame loop.
template <class F>
void GuardedCall(const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error(std::string(what) + ": " + error.what());
  } catch (...) {
    Log::Error(std::string(what) + ": unknown error");
  }
}

}  // namespace zorvik::engine
