#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "server/wire_records.h"

namespace zorvik::server {

// A content folder read as a table download: one item per table file (`Hero.json` becomes
// "Hero") and per localisation text (`zhhans.txt` becomes "zhhans"), in name order.
struct TableFolder {
  TableJson Tables;
  std::vector<std::string> Errors;
  bool Ok() const { return Errors.empty(); }
};

// Checks `dir` as `zorvik tables check` does (a complete table set the game can play), then
// reads every file: a table must be a JSON array of objects, a text must be UTF-8; anything
// else or an unreadable file is an error too.
TableFolder ValidateTableFolder(const std::filesystem::path& dir);

}  // namespace zorvik::server
