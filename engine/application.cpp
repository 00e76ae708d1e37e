/*
 * Keeps one process-wide quit flag that stays set until ClearQuitRequest, so repeated Quit calls
 * log only once.
 */
#include "engine/application.h"

#include "engine/log.h"

namespace zorvik::engine {

namespace {
bool g_quitRequested = false;
}

void Application::Quit() {
  if (!g_quitRequested) Log::Info("quit requested");
  g_quitRequested = true;
}

bool Application::QuitRequested() {
  return g_quitRequested;
}

void Application::ClearQuitRequest() {
  g_quitRequested = false;
}

}  // namespace zorvik::engine
