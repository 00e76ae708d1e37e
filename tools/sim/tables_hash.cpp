/*
 * Fingerprints a folder's tables by hashing one joined string, where each file's name and size
 * precede its text, so moving text between neighbouring files changes the input.
 */
#include "tools/sim/tables_hash.h"

#include "engine/crypto.h"
#include "engine/resources.h"
#include "game/rules/tables/content_folder.h"

namespace zorvik::tools::sim {

std::string TablesHash(const std::filesystem::path& tables) {
  std::string all;
  for (const auto& file : TableAndTextFiles(tables)) {
    std::string text = engine::Resources::ReadTextFile(file).value_or("");
    all += file.filename().string() + '\0' + std::to_string(text.size()) + '\0' + text;
  }
  return engine::crypto::Sha256Hex(all);
}

}  // namespace zorvik::tools::sim
