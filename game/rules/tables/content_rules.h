#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "game/rules/tables/table_manager.h"

namespace zorvik {

// The rules a table set must keep beyond loading, checked while the store holds the set:
// every table and column present, ids and levels contiguous where the game counts on it,
// waves naming known enemies and hero levels, task windows naming real views, and the
// localisation text's red-pocket labels and placeholders.
// `columns` holds, beside each table, the columns its rows gave as the store read them (empty
// where the store did not read the text row by row).
void CheckContentRules(const std::vector<engine::TextResource>& tables,
                       const std::vector<TableManager::RowColumns>& columns,
                       const std::vector<engine::TextResource>& texts,
                       std::vector<std::string>& problems);

// Placeholder numbers used by a text ("{0} of {1}" uses 0 and 1).
std::vector<int> PlaceholdersOf(const std::string& text);

}  // namespace zorvik
