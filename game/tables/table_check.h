#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorvik {

// The settings the game reads without a default: a table set without them cannot be played.
const std::vector<std::string>& RequiredConfigKeys();

// Loads every table text of a folder the way the game does and returns each problem found
// (unknown table, malformed JSON, duplicate resource, missing required setting), in the store's
// own words. An empty list means the folder is sound.
std::vector<std::string> CheckTableFolder(const std::filesystem::path& folder);

// The same, plus the rules a complete table set keeps (every table and column present, ids and
// levels contiguous, waves naming known enemies and hero levels, task windows naming views,
// the localisation texts' red-pocket labels and placeholders).
std::vector<std::string> CheckContentFolder(const std::filesystem::path& folder);

}  // namespace zorvik
