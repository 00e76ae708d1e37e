/*
 * Builds a fresh device record with empty lists, a default bonus pool and seed 2020.
 */
#include "game/rules/records/public_data.h"

namespace zorvik {

PublicData PublicData::CreatePublicData() {
  PublicData data;
  data.TimerMap.clear();
  data.RobotKeyList.clear();
  data.BonusRobotKeyList.clear();
  data.BonusData = {};
  data.BonusRandomSeed = 2020;
  return data;
}

}  // namespace zorvik
