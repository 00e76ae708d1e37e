/*
 * Tests the content set against rules that code elsewhere relies on and adds one readable line to
 * `problems` for each breach, without stopping at the first. Columns are checked on the raw table
 * texts, while counting and cross-references read the rows held by TableManager, so the set has to
 * be loaded there before CheckContentRules runs. The column check has a fast scan and a slower
 * document pass for text the scan cannot read. Texts are checked last, each on its own.
 */
#include "game/rules/tables/content_rules.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/json.h"
#include "engine/json_reader.h"
#include "game/rules/common/byte_reader.h"
#include "game/rules/common/view_names.h"
#include "game/rules/tables/all_tables.h"
#include "game/rules/tables/list_rules.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/text_place.h"

namespace zorvik {

namespace {

// HeroTbl must have exactly this many rows, with levels 1 to 72.
constexpr int kHeroLevels = 72;
// Level ids 1 to 50 each need waves; past that AddBossRedPocket repeats the ids 11 to 50.
constexpr int kTableLevels = 50;
// The numbers of EGetMoneyType, 1 to 16. A new kind of payment needs this raised, or its text goes
// unchecked.
constexpr int kMoneyTypes = 16;

// A resource without a file is reported by its name instead.
std::filesystem::path FileOf(const engine::TextResource& resource) {
  return resource.File.empty() ? std::filesystem::path(resource.Name) : resource.File;
}

// `row` counts from 0 and is shown counting from 1. When its place in the text cannot be found,
// the problem points at the start.
std::string RowProblem(const engine::TextResource& resource, size_t row, const std::string& what) {
  return ProblemAt(FileOf(resource), resource.Text, RowOffset(resource.Text, row).value_or(0),
                   "row " + std::to_string(row + 1) + " " + what);
}

// On the parsed document: for text the scan below leaves open.
void CheckColumnsOnDocument(const engine::TextResource& resource,
                            const std::vector<std::string>& columns,
                            std::vector<std::string>& problems) {
  auto rows = engine::ParseJson(resource.Text);
  if (!rows || !rows->is_array()) return;  // reported by the store
  for (size_t i = 0; i < rows->size(); ++i) {
    const auto& row = (*rows)[i];
    if (!row.is_object()) {
      problems.push_back(RowProblem(resource, i, "is not an object"));
      continue;
    }
    for (const auto& column : columns)
      if (!row.contains(column))
        problems.push_back(RowProblem(resource, i, "has no column " + column));
  }
}

// The member names of each row, read without building the document; false when the text is
// not read cleanly here (then the document decides).
bool CheckColumnsByScan(const engine::TextResource& resource,
                        const std::vector<std::string>& columns,
                        std::vector<std::string>& problems) {
  // Problems gather in `found` and are handed over only after the whole text was read. Otherwise a
  // scan that gives up halfway would leave lines that the document pass then reports again.
  engine::JsonReader reader(resource.Text);
  if (!reader.Consume('[')) return false;
  std::vector<std::string> found;
  std::vector<bool> present(columns.size());
  if (!reader.Consume(']')) {
    size_t i = 0;
    do {
      if (!reader.Consume('{')) {
        if (!reader.SkipValue()) return false;
        // `continue` goes to the loop's condition, which takes the comma, so the row number must
        // be advanced here.
        found.push_back(RowProblem(resource, i++, "is not an object"));
        continue;
      }
      present.assign(columns.size(), false);
      size_t next = 0;
      if (!reader.Consume('}')) {
        do {
          std::string_view key;
          if (!reader.ReadKey(key)) return false;
          // Columns mostly come in declaration order: the next one is tried first.
          if (next >= columns.size() || columns[next] != key)
            next = static_cast<size_t>(std::find(columns.begin(), columns.end(), key) -
                                       columns.begin());
          // For columns a, b, c and a row a, c, b: a matches at once, c is searched and found at
          // 2, then b is searched again. An unknown name leaves `next` at the column count, so
          // nothing is marked and the following name is searched from the start.
          if (next < columns.size()) present[next++] = true;
          if (!reader.SkipValue()) return false;
        } while (reader.Consume(','));
        if (!reader.Consume('}')) return false;
      }
      for (size_t c = 0; c < columns.size(); ++c)
        if (!present[c]) found.push_back(RowProblem(resource, i, "has no column " + columns[c]));
      ++i;
    } while (reader.Consume(','));
    if (!reader.Consume(']')) return false;
  }
  // Anything after the closing bracket makes the scan give up too.
  if (!reader.AtEnd()) return false;
  problems.insert(problems.end(), std::make_move_iterator(found.begin()),
                  std::make_move_iterator(found.end()));
  return true;
}

// `given` holds the columns of each row when the store read the text row by row.
void CheckColumns(const engine::TextResource& resource, const TableManager::RowColumns& given,
                  std::vector<std::string>& problems) {
  auto columns = TableManager::ColumnNames(TableManager::GetTblClassName(resource.Name));
  if (columns.empty()) return;  // reported by the store
  // Without the store's findings the text itself is read, by the scan first and as a document only
  // when that fails.
  if (given.empty()) {
    if (!CheckColumnsByScan(resource, columns, problems))
      CheckColumnsOnDocument(resource, columns, problems);
    return;
  }
  // given[row][c] tells whether the row had column c, so both lists must keep the order of
  // ColumnNames.
  for (size_t row = 0; row < given.size(); ++row)
    for (size_t c = 0; c < columns.size(); ++c)
      if (!given[row][c])
        problems.push_back(RowProblem(resource, row, "has no column " + columns[c]));
}

// Values that must run 1, 2, 3, ... in row order.
template <class Table>
void CheckCounting(const char* what, std::function<int(const typename Table::Row&)> value,
                   int expectedCount, std::vector<std::string>& problems) {
  // An absent table is passed over here.
  const Table* table = TableManager::GetTable<Table>();
  if (!table) return;
  for (size_t i = 0; i < table->list.size(); ++i)
    if (value(table->list[i]) != static_cast<int>(i) + 1) {
      problems.push_back(std::string(Table::ClassName) + ": row " + std::to_string(i + 1) +
                         " has " + what + " " + std::to_string(value(table->list[i])) +
                         ", expected " + std::to_string(i + 1));
      // One report per table is enough: a single missing row shifts all that follow, and each
      // would be reported as well.
      return;
    }
  // An expected count of 0 accepts any number of rows.
  if (expectedCount > 0 && static_cast<int>(table->list.size()) != expectedCount)
    problems.push_back(std::string(Table::ClassName) + ": " + std::to_string(table->list.size()) +
                       " rows, expected " + std::to_string(expectedCount));
}

void CheckLevels(std::vector<std::string>& problems) {
  const LevelTbl* levels = TableManager::GetTable<LevelTbl>();
  const EnemyTbl* enemies = TableManager::GetTable<EnemyTbl>();
  const HeroTbl* heroes = TableManager::GetTable<HeroTbl>();
  // The comparison needs all three tables, so nothing is reported when one is absent.
  if (!levels || !enemies || !heroes) return;
  // Sets, because a level has a row for each wave and so its id repeats.
  std::set<int> ids, types, heroLevels;
  for (auto& enemy : enemies->list) types.insert(enemy.type);
  for (auto& hero : heroes->list) heroLevels.insert(hero.Level);
  for (auto& wave : levels->list) {
    ids.insert(wave.id);
    std::string where =
        "LevelTbl: level " + std::to_string(wave.id) + " wave " + std::to_string(wave.wave);
    if (!types.contains(wave.type))
      problems.push_back(where + " names enemy type " + std::to_string(wave.type) +
                         ", which EnemyTbl does not have");
    if (!heroLevels.contains(wave.level))
      problems.push_back(where + " has enemy level " + std::to_string(wave.level) +
                         ", which has no HeroTbl row");
  }
  // Waves naming good types and levels do not show that a whole level is absent, so the ids are
  // counted separately.
  for (int id = 1; id <= kTableLevels; ++id)
    if (!ids.contains(id)) problems.push_back("LevelTbl: no waves for level " + std::to_string(id));
}

void CheckTaskWindows(std::vector<std::string>& problems) {
  const TaskTbl* tasks = TableManager::GetTable<TaskTbl>();
  if (!tasks) return;
  // An empty window is allowed; any other must match a view name exactly.
  for (auto& task : tasks->list)
    if (!task.window.empty() &&
        std::find(AllViewNames.begin(), AllViewNames.end(), task.window) == AllViewNames.end())
      problems.push_back("TaskTbl: task " + task.taskId + " opens '" + task.window +
                         "', which is no view of the game");
}

void CheckTexts(const engine::TextResource& text, std::vector<std::string>& problems) {
  auto entries = ByteReader(text.Text).ReadDictionary();
  for (int type = 1; type <= kMoneyTypes; ++type) {
    // Each kind of payment needs its text, such as "redRecord_1" for LevelUp.
    std::string key = "redRecord_" + std::to_string(type);
    auto it = entries.find(key);
    if (it == entries.end()) {
      problems.push_back(FileOf(text).string() + ": no text " + key);
      continue;
    }
    size_t comma = it->second.find(',');
    // Both halves must be filled: a text without a comma, or with its first comma at either end,
    // is refused.
    if (comma == std::string::npos || comma == 0 || comma + 1 == it->second.size())
      problems.push_back(ProblemAt(FileOf(text), text.Text, ValueOffset(text.Text, key).value_or(0),
                                   key + " must be a label, a comma and a sprite name"));
  }
  for (auto& [key, value] : entries) {
    auto used = PlaceholdersOf(value);
    // The numbers come sorted and without repeats, so they must equal their own positions. "{0}
    // {2}" gives 0 and 2, and position 1 shows that {1} is skipped.
    for (size_t i = 0; i < used.size(); ++i)
      if (used[i] != static_cast<int>(i)) {
        problems.push_back(ProblemAt(FileOf(text), text.Text,
                                     ValueOffset(text.Text, key).value_or(0),
                                     key + " skips placeholder {" + std::to_string(i) + "}"));
        // Later numbers are shifted by the same gap, so only the first is reported.
        break;
      }
  }
}

}  // namespace

// Collects the placeholder numbers of a text in rising order, each once: "{1} of {0:F2}, {1}"
// gives 0 and 1.
std::vector<int> PlaceholdersOf(const std::string& text) {
  std::set<int> numbers;
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    // A doubled brace stands for a plain one. Stepping onto the second keeps it from being read as
    // an opening.
    if (open + 1 < text.size() && text[open + 1] == '{') {
      ++open;
      continue;
    }
    size_t close = text.find_first_of(":,}", open);
    // Leaves out "{}", an unclosed brace and anything longer than two characters, so std::stoi
    // below gets at most two digits and cannot overflow.
    if (close == std::string::npos || close == open + 1 || close - open > 3) continue;
    std::string number = text.substr(open + 1, close - open - 1);
    if (number.find_first_not_of("0123456789") == std::string::npos)
      numbers.insert(std::stoi(number));
  }
  return {numbers.begin(), numbers.end()};
}

void CheckContentRules(const std::vector<engine::TextResource>& tables,
                       const std::vector<TableManager::RowColumns>& columns,
                       const std::vector<engine::TextResource>& texts,
                       std::vector<std::string>& problems) {
  // Compares the known table classes with the loaded ones, so a table that is absent altogether is
  // named once.
  for (const auto& className : TableManager::TableClassNames())
    if (!TableManager::allDics().contains(className))
      problems.push_back("the set has no table " + className);
  // `columns` runs parallel to `tables` and may be shorter; a table beyond its end is checked from
  // its text.
  for (size_t i = 0; i < tables.size(); ++i)
    CheckColumns(tables[i], i < columns.size() ? columns[i] : TableManager::RowColumns{}, problems);

  CheckCounting<HeroTbl>(
      "Level", [](auto& row) { return row.Level; }, kHeroLevels, problems);
  CheckCounting<LevelUpTbl>(
      "Level", [](auto& row) { return row.Level; }, 0, problems);
  CheckCounting<OnlineRewardTbl>(
      "id", [](auto& row) { return row.id; }, 0, problems);
  // A sign-in round has exactly seven days.
  CheckCounting<SignTbl>(
      "day", [](auto& row) { return row.day; }, 7, problems);
  CheckCounting<BonusTbl>(
      "day", [](auto& row) { return row.day; }, 0, problems);
  CheckCounting<PigLevelTbl>(
      "level", [](auto& row) { return row.level; }, 0, problems);
  // The index starts at 0, so 1 is added to fit the count from 1; the eight rows must run 0 to 7.
  CheckCounting<RouletteTbl>(
      "index", [](auto& row) { return row.index + 1; }, 8, problems);
  // The withdrawal ladder goes from one id to the next: a gap ends it early.
  CheckCounting<WithDrawTbl>(
      "id", [](auto& row) { return row.id; }, 0, problems);
  CheckListsAndIndexes(problems);
  CheckLevels(problems);
  CheckTaskWindows(problems);
  for (const auto& text : texts) CheckTexts(text, problems);
}

}  // namespace zorvik
