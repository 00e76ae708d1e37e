#pragma once

#include "game/rules/records/data_manager.h"

namespace zorvik {

// The loaded player record, read through its owner each time so a view never keeps a record
// that a new run of the data manager has replaced; none before the records are loaded.
inline PlayerData* CurrentPlayer() {
  DataManager* data = DataManager::Instance();
  return data ? data->PlayerData() : nullptr;
}

inline void SaveCurrentPlayer() {
  if (DataManager* data = DataManager::Instance()) data->SavePlayerData();
}

}  // namespace zorvik
