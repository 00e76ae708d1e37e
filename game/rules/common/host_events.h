#pragma once

#include <cstdint>
#include <string>

#include "game/rules/common/linked.h"

namespace zorvik {

// What the rules ask of the phone's host app and tell it; the host bridge answers.
class HostEvents : public Linked<HostEvents> {
 public:
  virtual bool InAudit() const = 0;
  virtual int AppVersion() const = 0;
  virtual std::string GameId() const = 0;
  virtual void PlayerCreated(const std::string& playerId) = 0;
  virtual void MoneyGained(float amount) = 0;
  virtual void PlayerLevelUp(int level) = 0;

 protected:
  ~HostEvents() = default;
};

// Audit mode (the store is reviewing the app: no cash shows); false with no host linked.
inline bool InAudit() {
  HostEvents* host = HostEvents::Current();
  return host && host->InAudit();
}

}  // namespace zorvik
