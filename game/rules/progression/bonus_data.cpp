/*
 * Keeps the bonus-building counts and income figures of the current day. RefreshBonusData opens a
 * day by loading the incomes, clearing the daily list and setting the allowance, which
 * AddNewBonusBuilding then uses up one by one.
 */
#include "game/rules/progression/bonus_data.h"

#include <algorithm>

#include "game/rules/progression/robot_data.h"
#include "game/rules/tables/bonus_tbl.h"
#include "game/rules/tables/table_manager.h"

namespace zorvik {

const BonusConfig* BonusData::ConfigOfDay(int32_t day) {
  const auto* table = TableManager::GetTable<BonusTbl>();
  if (!table || table->list.empty() || day < 1) return nullptr;
  // Days past the table use its last: with 30 rows, day 45 asks for 30.
  return table->GetBonusConfig(std::min(day, static_cast<int32_t>(table->list.size())));
}

void BonusData::RefreshBonusData(int32_t day) {
  if (day >= 2) {
    if (const BonusConfig* config = ConfigOfDay(day)) {
      YesterdayIncome = config->todayAdIncome;
      HistoryIncome = config->totalAdIncome;
      OneBuildingYesterdayIncome = config->dailyEachOneBonus;
    }
    TodayNewAddBonusBuildingNum = 0;
    BonusPlayerInfos.clear();
  }
  CalTodayCanAddBuildingNum(day);
}

void BonusData::AddNewBonusBuilding(const RobotData& robot, const std::string& timeStr) {
  if (TodayCanAddBonusBuildingNum < 1) return;
  BonusBuildingNum += 1;
  TodayNewAddBonusBuildingNum += 1;
  TodayCanAddBonusBuildingNum -= 1;
  // A full list only stops the listing; the building is already counted.
  if (BonusPlayerInfos.size() >= MaxPlayerInfos) return;
  size_t blank = timeStr.find(' ');
  BonusPlayerInfos.push_back(
      {robot.NickName, robot.Photo, blank == std::string::npos ? "" : timeStr.substr(blank + 1)});
}

void BonusData::CalTodayCanAddBuildingNum(int32_t day) {
  // The allowance is cumulative, so unused buildings carry over: at 5 per day, day 3 with 11 built
  // leaves 4.
  TodayCanAddBonusBuildingNum =
      static_cast<int32_t>(int64_t{day} * BuildingsPerDay - BonusBuildingNum);
}

}  // namespace zorvik
