#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json.h"

namespace zorvik {

struct BonusConfig;
struct RobotData;

// The dividend pool shared by the device's players and the robots.
struct BonusData {
  static constexpr size_t MaxPlayerInfos = 5;
  // Each dividend day lets the network hold 100 more buildings.
  static constexpr int32_t BuildingsPerDay = 100;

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

  // The dividend table's row of a 1-based dividend day; the days after the table's end keep its
  // last row. None for an empty table or a day before the first.
  static const BonusConfig* ConfigOfDay(int32_t day);

  // A new dividend day: from day 2 on, the day's figures replace yesterday's and the list of
  // joiners starts empty.
  void RefreshBonusData(int32_t day);
  // A robot joins at `timeStr` ("yyyy-MM-dd HH:mm:ss"), if today still has room for a building.
  void AddNewBonusBuilding(const RobotData& robot, const std::string& timeStr);
  void CalTodayCanAddBuildingNum(int32_t day);
};

}  // namespace zorvik
