/*
 * Keeps the callbacks still awaited as a set, so repeated calls of one method are all ended by a
 * single answer.
 */
#include "engine/host/host_cover.h"

namespace zorvik::engine {

void HostCover::Called(std::string_view method) {
  if (method == "playVideoAd") _waiting.insert("PlayVideoCallBack");
  if (method == "playFullScreen") _waiting.insert("PlayFullScreenCallBack");
}

void HostCover::Answered(std::string_view callback) {
  if (auto waiting = _waiting.find(callback); waiting != _waiting.end()) _waiting.erase(waiting);
}

}  // namespace zorvik::engine
