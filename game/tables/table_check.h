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

}  // namespace zorvik
