#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json.h"

namespace zorvik {

// The dividend pool shared by the device's players and the robots.
struct BonusData {
  // One of today's latest joiners.
  struct BonusPlayerInfo {
    std::string NickName;
    std::string Photo;
    std::string TimeStr;  // time of day of joining, "HH:mm:ss"
    ZORVIK_FIELDS(NickName, Photo, TimeStr)
  };

  float YesterdayIncome = 0;
  float HistoryIncome = 0;
  float OneBuildingYesterdayIncome = 0;
  int32_t BonusBuildingNum = 0;
  int32_t TodayNewAddBonusBuildingNum = 0;
  int32_t TodayCanAddBonusBuildingNum = 0;
  std::vector<BonusPlayerInfo> BonusPlayerInfos;  // at most 5

  ZORVIK_FIELDS(YesterdayIncome, HistoryIncome, OneBuildingYesterdayIncome, BonusBuildingNum,
                TodayNewAddBonusBuildingNum, TodayCanAddBonusBuildingNum, BonusPlayerInfos)
};

}  // namespace zorvik
