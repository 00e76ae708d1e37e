#pragma once

#include <optional>
#include <string>

namespace zorvik::engine {

// The device's own identifier; on the desktop the machine id of the operating system.
class DeviceId {
 public:
  // None when the identifier cannot be read.
  static std::optional<std::string> Read();
};

}  // namespace zorvik::engine
