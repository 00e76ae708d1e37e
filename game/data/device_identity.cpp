/*
 * Takes the first line of /etc/machine-id as the identifier; a failed read or an empty line gives
 * none.
 */
#include "game/data/device_identity.h"

#include <fstream>

namespace zorvik {

std::optional<std::string> DeviceUniqueIdentifier() {
  std::ifstream file("/etc/machine-id");
  std::string id;
  if (!file || !std::getline(file, id) || id.empty()) return std::nullopt;
  return id;
}

}  // namespace zorvik
