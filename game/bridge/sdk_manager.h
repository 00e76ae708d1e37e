#pragma once

#include <string>

#include "game/shell/singleton_behaviour.h"

namespace zorvik {

// The game's door to the host application.
class SDKManager : public SingletonBehaviour<SDKManager> {
 public:
  bool InAudit() const { return _inAudit; }
  void SetInAudit(bool inAudit) { _inAudit = inAudit; }

  int GetVersion() const;
  void SDKRegister(const std::string& playerId) const;

  // A button of a view was pressed.
  static void UIEvent(const std::string& window, const std::string& btn);
  static void CloseFeedAd();
  static void CloseBannerAd();

 private:
  bool _inAudit = false;
};

}  // namespace zorvik
