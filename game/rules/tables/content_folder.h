#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorvik {

// A content folder holds the tables in Config/ (and the review set in Config_Audit/). Every
// command's --content takes either the content folder or one of its table folders.
struct ContentFolder {
  std::filesystem::path Root;    // the content folder the game loads Config/ from
  std::filesystem::path Tables;  // the table folder that was named, or Root/Config
};

// None, with `error` naming what was looked for and where, when `given` is neither a content
// folder nor a table folder.
std::optional<ContentFolder> FindContentFolder(const std::filesystem::path& given,
                                               std::string& error);

// The tables and texts (.json, .txt) directly in `folder`, in name order.
std::vector<std::filesystem::path> TableAndTextFiles(const std::filesystem::path& folder);

}  // namespace zorvik
