/*
 * Passes the game's calls on to the host by name, with any arguments as a list of strings; only
 * the version query brings back a value, cast to int.
 */
#include "game/bridge/sdk_manager.h"

#include "engine/host_bridge.h"

namespace zorvik {

int SDKManager::GetVersion() const {
  return static_cast<int>(engine::Host::CallInt("getVersion"));
}

void SDKManager::SDKRegister(const std::string& playerId) const {
  engine::Host::Call("SDKRegister", {playerId});
}

void SDKManager::UIEvent(const std::string& window, const std::string& btn) {
  engine::Host::Call("uiEvent", {window, btn});
}

void SDKManager::CloseFeedAd() {
  engine::Host::Call("closeFeedAd");
}

void SDKManager::CloseBannerAd() {
  engine::Host::Call("closeBannerAd");
}

}  // namespace zorvik
