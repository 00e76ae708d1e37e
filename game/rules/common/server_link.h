#pragma once

#include <functional>
#include <string>

#include "game/rules/common/linked.h"

namespace zorvik {

// A request to the game server from the rules (the ad counters); the server channel answers.
class ServerLink : public Linked<ServerLink> {
 public:
  virtual void SendToServer(const std::string& id, const std::string& json,
                            std::function<void(const std::string& answer)> onAnswer) = 0;

 protected:
  ~ServerLink() = default;
};

}  // namespace zorvik
