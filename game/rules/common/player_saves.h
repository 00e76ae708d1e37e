#pragma once

#include "game/rules/common/linked.h"

namespace zorvik {

// Stores the player's record; the record store answers. A record of one feature saves through
// it after a change it makes on its own (a daily reset, a task count).
class PlayerSaves : public Linked<PlayerSaves> {
 public:
  virtual bool SavePlayerData() = 0;

 protected:
  ~PlayerSaves() = default;
};

inline void SavePlayerRecord() {
  if (PlayerSaves* saves = PlayerSaves::Current()) saves->SavePlayerData();
}

}  // namespace zorvik
