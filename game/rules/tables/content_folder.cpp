/*
 * Finds the folder that holds the game's tables from a path naming either the content folder or a
 * table folder, and lists the table and text files in it. A folder counts as a table folder as
 * soon as it directly holds one .json file.
 */
#include "game/rules/tables/content_folder.h"

#include <algorithm>
#include <vector>

#include "engine/resources.h"

namespace zorvik {

std::vector<std::filesystem::path> TableAndTextFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With an error code passed, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    auto extension = entry.path().extension();
    if (entry.is_regular_file(error) && (extension == ".json" || extension == ".txt"))
      files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes each run read the files in the same order.
  std::sort(files.begin(), files.end());
  return files;
}

namespace {

bool HoldsTables(const std::filesystem::path& folder) {
  auto files = TableAndTextFiles(folder);
  return std::any_of(files.begin(), files.end(),
                     [](const auto& file) { return file.extension() == ".json"; });
}

}  // namespace

std::optional<ContentFolder> FindContentFolder(const std::filesystem::path& given,
                                               std::string& error) {
  std::error_code ignored;
  std::filesystem::path folder = std::filesystem::absolute(given, ignored).lexically_normal();
  // A trailing separator leaves an empty file name. Without this step the parent of "data/Config/"
  // would be "data/Config", and Root would be wrong.
  if (folder.filename().empty()) folder = folder.parent_path();
  // Tried first, so Config/ wins when the folder itself holds tables as well.
  if (std::filesystem::is_directory(folder / "Config", ignored) && HoldsTables(folder / "Config"))
    return ContentFolder{folder, folder / "Config"};
  if (std::filesystem::is_directory(folder, ignored) && HoldsTables(folder))
    return ContentFolder{folder.parent_path(), folder};
  if (!std::filesystem::exists(folder, ignored))
    error = "no content folder " + given.string() + ": " + folder.string() + " does not exist";
  else
    error = "no content in " + given.string() + ": looked for the tables (*.json) in " +
            (folder / "Config").string() + " and in " + folder.string();
  return std::nullopt;
}

}  // namespace zorvik
