#include "game/bridge/sdk_manager.h"

#include "engine/host_bridge.h"

namespace zorvik {

int SDKManager::GetVersion() const {
  return static_cast<int>(engine::Host::CallInt("getVersion"));
}

void SDKManager::SDKRegister(const std::string& playerId) const {
  engine::Host::Call("SDKRegister", {playerId});
}

}  // namespace zorvik
