#pragma once

#include "game/rules/common/linked.h"

namespace zorvik {

struct PlayerData;
struct PublicData;

// Told once both records are loaded (the dividend robots catch up on the days missed).
class RecordsLoaded : public Linked<RecordsLoaded> {
 public:
  virtual void OnRecordsLoaded(PlayerData& player, PublicData& devices) = 0;

 protected:
  ~RecordsLoaded() = default;
};

}  // namespace zorvik
