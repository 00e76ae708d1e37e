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

 private:
  bool _inAudit = false;
};

}  // namespace zorvik
