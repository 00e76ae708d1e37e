/*
 * Carries a text call from the host to components of a named scene object in two steps. Send only
 * queues a closure on the current engine; Deliver, run later, finds the object and offers the
 * message to its receivers. Failures at either step are logged, not returned.
 */
#include "engine/host/host_messages.h"

#include "engine/core/engine.h"
#include "engine/log.h"

namespace zorvik::engine {

void HostMessages::Send(std::string objectName, std::string method, std::string argument) {
  if (!Engine::HasCurrent()) {
    Log::Error("host message " + method + " to " + objectName +
               " dropped: the game is not running");
    return;
  }
  // The closure owns the three strings, since the caller's may be gone when it runs.
  Engine::Current().Post(
      [objectName = std::move(objectName), method = std::move(method),
       argument = std::move(argument)] { Deliver(objectName, method, argument); });
}

void HostMessages::Deliver(std::string_view objectName, std::string_view method,
                           const std::string& argument) {
  // Looked up at delivery, so the object need not exist yet when the message is sent.
  GameObject* target = Engine::HasCurrent() ? Engine::Current().FindObject(objectName) : nullptr;
  if (!target) {
    Log::Error("host message " + std::string(method) + ": no active object named " +
               std::string(objectName));
    return;
  }
  bool handled = false;
  // OnHostMessage stands left of the ||, so every receiver is asked even after one has handled the
  // message.
  for (auto* receiver : target->GetComponents<HostMessageReceiver>())
    handled = receiver->OnHostMessage(method, argument) || handled;
  if (!handled)
    Log::Error("host message " + std::string(method) + ": " + std::string(objectName) +
               " has no method of that name");
}

}  // namespace zorvik::engine
