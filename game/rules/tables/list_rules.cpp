/*
 * Reads tables from the TableManager store and appends a line to the caller's problem list
 * wherever a list cell, an index or an id breaks a rule. CheckListsAndIndexes runs the checks in
 * turn and each fetches its own tables, so the set has to be in the store before the call. A table
 * that is absent there is passed over without a problem. The templates CheckKind and CheckUnique
 * hold the row walk, while their callers supply the column to look at through a lambda.
 */
#include "game/rules/tables/list_rules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "game/rules/common/number_list.h"
#include "game/rules/tables/all_tables.h"
#include "game/rules/tables/table_manager.h"

namespace zorvik {

namespace {

// Slots count from 0, so a full round that passes runs from rewardIndex 0 to 7.
constexpr size_t kTurntableSlots = 8;

// `what` is where the list sits, as a problem names it.
void CheckNumberList(const std::string& what, const std::string& text,
                     std::vector<std::string>& problems) {
  // ReadNumberList keeps an unreadable entry and leaves its Value unset, so a list such as "1,x,3"
  // gives one problem, which quotes the whole list and then "x".
  for (const NumberListEntry& entry : ReadNumberList(text))
    if (!entry.Value)
      problems.push_back(what + " \"" + text + "\" has the entry \"" + entry.Text +
                         "\", which is no whole number");
}

void CheckSettingLists(std::vector<std::string>& problems) {
  // The emptiness test has to come before front(); only the first row's list is checked.
  if (const auto* misc = TableManager::GetTable<WinPhoneMiscTbl>(); misc && !misc->list.empty())
    CheckNumberList("WinPhoneMiscTbl: signPhoneChipStr", misc->list.front().signPhoneChipStr,
                    problems);
  // A set without this setting passes here; only a value that is present gets read.
  if (const auto* config = TableManager::GetTable<ConfigTbl>())
    if (const ConfigConfig* row = config->GetConfig("RouletteAdCountList"))
      CheckNumberList("the setting RouletteAdCountList", row->value, problems);
}

void CheckWithDrawConditions(std::vector<std::string>& problems) {
  const auto* table = TableManager::GetTable<WithDrawTbl>();
  if (!table) return;
  for (const auto& row : table->list) {
    // An empty cell or a lone "0" stands for no condition, so limitCount is not looked at for such
    // a row.
    if (row.limitType.empty() || row.limitType == "0") continue;
    std::string where = "WithDrawTbl: id " + std::to_string(row.id);
    CheckNumberList(where + " limitType", row.limitType, problems);
    CheckNumberList(where + " limitCount", row.limitCount, problems);
    auto types = ReadNumberList(row.limitType);
    auto counts = ReadNumberList(row.limitCount);
    // Conditions and thresholds are paired by position, so the sizes must match: limitType "1,3"
    // with limitCount "5" is reported as 2 conditions but 1 threshold. Unreadable entries count
    // towards both sizes, so a bad entry does not also show up as a wrong length.
    if (types.size() != counts.size())
      problems.push_back(where + " lists " + std::to_string(types.size()) + " conditions in \"" +
                         row.limitType + "\" but " + std::to_string(counts.size()) +
                         " thresholds in \"" + row.limitCount + "\"");
    // Entries without a Value were reported by CheckNumberList above, so only readable numbers are
    // held against the range.
    for (const auto& type : types)
      if (type.Value && (*type.Value < WithDrawTbl::CONDITION_SIGN ||
                         *type.Value > WithDrawTbl::CONDITION_ADCOUNT))
        problems.push_back(where + " has the condition kind " + type.Text +
                           ", which is none of 1 (sign-ins), 2 (hero level), 3 (videos)");
  }
}

// The view shows the reward at slot `rewardIndex` and pays the row at that position of its
// round, so the two must agree.
void CheckTurntable(std::vector<std::string>& problems) {
  const auto* table = TableManager::GetTable<WinPhoneTurntableRewardsTbl>();
  if (!table) return;
  int expectedRound = 1;
  for (const auto& [round, rows] : table->GetTurntableRewardsMap()) {
    std::string where = "WinPhoneTurntableRewardsTbl: round " + std::to_string(round);
    if (round != expectedRound)
      problems.push_back(where + " follows round " + std::to_string(expectedRound - 1) +
                         ", expected round " + std::to_string(expectedRound));
    // Counting on from the round just seen, not from the expected one, reports a gap once: for
    // rounds 1, 3, 4 only round 3 is named.
    expectedRound = round + 1;
    if (rows.size() > kTurntableSlots)
      problems.push_back(where + " has " + std::to_string(rows.size()) +
                         " rows, more than the turntable's " + std::to_string(kTurntableSlots) +
                         " slots");
    // The message counts rows from 1 but slots from 0: if the second row of a round has
    // rewardIndex 2, it is reported as row 2 with 1 expected.
    for (size_t position = 0; position < rows.size(); ++position)
      if (rows[position]->rewardIndex != static_cast<int32_t>(position))
        problems.push_back(where + " row " + std::to_string(position + 1) + " has rewardIndex " +
                           std::to_string(rows[position]->rewardIndex) + ", expected " +
                           std::to_string(position));
  }
}

// Kinds the game tells apart: a row of any other kind is listed but pays nothing.
template <class Table>
void CheckKind(const char* what, std::function<int32_t(const typename Table::Row&)> kind,
               int32_t first, int32_t last, std::vector<std::string>& problems) {
  // Table appears in the parameters only as Table::Row, which the compiler cannot deduce from, so
  // callers have to name the table type themselves.
  const Table* table = TableManager::GetTable<Table>();
  if (!table) return;
  for (size_t i = 0; i < table->list.size(); ++i) {
    int32_t value = kind(table->list[i]);
    // Both bounds belong to the range, so a new kind at either end needs the caller's first or
    // last moved with it.
    if (value < first || value > last)
      problems.push_back(std::string(Table::ClassName) + ": row " + std::to_string(i + 1) +
                         " has " + what + " " + std::to_string(value) + ", not one of " +
                         std::to_string(first) + " to " + std::to_string(last));
  }
}

// The lambda may reshape a value before the range test. LevelUpTbl folds negatives into 0 this
// way, so -3 passes as a level without a reward while 3 is reported.
void CheckKinds(std::vector<std::string>& problems) {
  CheckKind<WinPhoneTurntableRewardsTbl>(
      "rewardType", [](auto& row) { return row.rewardType; }, WinPhoneMiscTbl::HUAWEI_CHIP,
      WinPhoneMiscTbl::MONEY, problems);
  // 0 (or less) is a level without a reward, 1 money, 2 the way to the withdrawal view.
  CheckKind<LevelUpTbl>(
      "LevelUpRewardType", [](auto& row) { return std::max(row.LevelUpRewardType, 0); }, 0, 2,
      problems);
}

// Ids the game finds rows or stored entries by: a second row of an id is never reached.
template <class Table, class Id>
void CheckUnique(const char* what, std::function<Id(const typename Table::Row&)> id,
                 std::vector<std::string>& problems) {
  const Table* table = TableManager::GetTable<Table>();
  if (!table) return;
  std::set<Id> seen;
  // insert() returns false in second when the id is in the set already, so the first holder passes
  // and later ones are reported: ids 4, 7, 4 name row 3.
  for (size_t i = 0; i < table->list.size(); ++i)
    if (!seen.insert(id(table->list[i])).second)
      problems.push_back(std::string(Table::ClassName) + ": row " + std::to_string(i + 1) +
                         " repeats the " + what + " of an earlier row");
}

void CheckIds(std::vector<std::string>& problems) {
  CheckUnique<WithDrawVideoTbl, int32_t>(
      "id", [](auto& row) { return row.id; }, problems);
  CheckUnique<WithDrawNewPlayerTbl, int32_t>(
      "id", [](auto& row) { return row.id; }, problems);
  CheckUnique<SevenGoalWithDrawItemTbl, int32_t>(
      "id", [](auto& row) { return row.id; }, problems);
  CheckUnique<RobotTbl, int32_t>(
      "id", [](auto& row) { return row.id; }, problems);
  CheckUnique<WinPhoneRobotConfigTbl, std::string>(
      "id", [](auto& row) { return row.id; }, problems);
  CheckUnique<TaskTbl, std::string>(
      "taskId", [](auto& row) { return row.taskId; }, problems);
  CheckUnique<SevenGoalTbl, std::pair<int32_t, int32_t>>(
      "day and type",
      [](auto& row) {
        // Neither column has to be unique alone; day 1 may have several types, but the same pair
        // of day and type may occur once.
        return std::pair{row.day, row.type};
      },
      problems);

  // A claimed online reward is recorded by its minutes, and the progress bar runs through them
  // in row order.
  if (const auto* online = TableManager::GetTable<SignOnlineRewardTbl>())
    for (size_t i = 1; i < online->list.size(); ++i)
      if (online->list[i].min <= online->list[i - 1].min)
        problems.push_back("SignOnlineRewardTbl: row " + std::to_string(i + 1) + " has min " +
                           std::to_string(online->list[i].min) + ", not above the row before (" +
                           std::to_string(online->list[i - 1].min) + ")");
  if (const auto* goals = TableManager::GetTable<SevenGoalTbl>())
    for (size_t i = 0; i < goals->list.size(); ++i)
      if (goals->list[i].day < 1 || goals->list[i].day > 7)
        problems.push_back("SevenGoalTbl: row " + std::to_string(i + 1) + " has day " +
                           std::to_string(goals->list[i].day) + ", not a day from 1 to 7");
  if (const auto* tasks = TableManager::GetTable<TaskTbl>()) {
    // All ids are gathered before any preTaskId is looked up, so a task may follow one that stands
    // further down the table. An empty preTaskId means the task follows none.
    std::set<std::string> ids;
    for (const auto& task : tasks->list) ids.insert(task.taskId);
    for (const auto& task : tasks->list)
      if (!task.preTaskId.empty() && !ids.contains(task.preTaskId))
        problems.push_back("TaskTbl: task " + task.taskId + " follows '" + task.preTaskId +
                           "', which is no task: it would never be shown");
  }
}

}  // namespace

// The order of the calls sets the order in which problems are listed.
void CheckListsAndIndexes(std::vector<std::string>& problems) {
  CheckSettingLists(problems);
  CheckWithDrawConditions(problems);
  CheckTurntable(problems);
  CheckKinds(problems);
  CheckIds(problems);
}

}  // namespace zorvik
