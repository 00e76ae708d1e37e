#pragma once

#include <optional>
#include <string>

namespace zorvik {

// The identifier of this machine, when it can be read.
std::optional<std::string> DeviceUniqueIdentifier();

}  // namespace zorvik
