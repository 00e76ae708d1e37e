#pragma once

#include <set>
#include <string>
#include <string_view>

namespace zorvik::engine {

// On a phone a rewarded video or a full-screen advert is the host's own screen over the app,
// from the game's call (playVideoAd, playFullScreen) until the host answers it
// (PlayVideoCallBack, PlayFullScreenCallBack). A host keeps one of these to say when it covers.
class HostCover {
 public:
  void Called(std::string_view method);
  void Answered(std::string_view callback);
  bool Covers() const { return !_waiting.empty(); }

 private:
  std::set<std::string, std::less<>> _waiting;  // the callbacks that end a cover
};

}  // namespace zorvik::engine
