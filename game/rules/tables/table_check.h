#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorvik {

// The settings the game reads without a default: a table set without them cannot be played.
const std::vector<std::string>& RequiredConfigKeys();

// Loads every table text of a folder the way the game does and returns each problem found
// (unknown table, malformed JSON, duplicate resource, and a missing required setting when the
// folder holds the settings table), in the store's own words. An empty list means every table
// of the folder loads; the folder may hold only some of the tables (a table download).
std::vector<std::string> CheckTableFolder(const std::filesystem::path& folder);

// The same, plus the rules a complete table set keeps (every table and column present, ids and
// levels contiguous, waves naming known enemies and hero levels, task windows naming views,
// the localisation texts' red-pocket labels and placeholders).
std::vector<std::string> CheckContentFolder(const std::filesystem::path& folder);

}  // namespace zorvik
