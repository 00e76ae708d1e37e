#pragma once

#include <filesystem>
#include <string>

namespace zorvik::tools::sim {

// A SHA-256 over the names and bytes of every table and text (.json, .txt) directly in `tables`,
// in name order: two runs on equal hashes played the same content.
std::string TablesHash(const std::filesystem::path& tables);

}  // namespace zorvik::tools::sim
