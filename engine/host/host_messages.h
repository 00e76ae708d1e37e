#pragma once

#include <string>
#include <string_view>

namespace zorvik::engine {

// A component that the host application can call by method name with one text argument.
class HostMessageReceiver {
 public:
  virtual ~HostMessageReceiver() = default;
  // True when the component has a method of that name (and ran it).
  virtual bool OnHostMessage(std::string_view method, const std::string& argument) = 0;
};

// Messages from the host to the game. They never run inside the caller: each is queued and
// delivered between frames, at the start of the next frame, to the receivers on the active
// object of that name; the host may send them from anywhere, at any time.
class HostMessages {
 public:
  static void Send(std::string objectName, std::string method, std::string argument = "");
  // Delivers now; the frame loop calls this for each queued message.
  static void Deliver(std::string_view objectName, std::string_view method,
                      const std::string& argument);
};

}  // namespace zorvik::engine
