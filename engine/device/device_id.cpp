/*
 * Takes the first line of /etc/machine-id afresh on every call; an empty line counts as
 * unreadable.
 */
#include "engine/device/device_id.h"

#include <fstream>

namespace zorvik::engine {

std::optional<std::string> DeviceId::Read() {
  std::ifstream file("/etc/machine-id");
  std::string id;
  if (!file || !std::getline(file, id) || id.empty()) return std::nullopt;
  return id;
}

}  // namespace zorvik::engine
