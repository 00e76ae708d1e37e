#include "server/table_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/json.h"
#include "engine/utf8.h"
#include "game/rules/tables/table_check.h"

namespace zorvik::server {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsUtf8(std::string_view text) {
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    size_t length = engine::Utf8SequenceLength(at, end);
    // A length of 0 has to end the loop, since adding it would never move `at`.
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// Empty when the text is a JSON array of objects, else what is wrong with it.
std::string CheckTableText(std::string_view text) {
  // With exceptions off, bad text comes back as a discarded value. An empty array passes.
  auto json = engine::Json::parse(text, nullptr, false);
  if (json.is_discarded()) return "not valid JSON";
  if (!json.is_array()) return "not a JSON array";
  for (size_t row = 0; row < json.size(); ++row)
    if (!json[row].is_object()) return "row " + std::to_string(row + 1) + " is not an object";
  return {};
}

TableFolder ReadTableFolder(const std::filesystem::path& dir) {
  TableFolder folder;
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) {
    folder.Errors.push_back(dir.string() + ": not a folder");
    return folder;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(".")) continue;
    if (!entry.is_regular_file(error)) {
      folder.Errors.push_back(name + ": not a file");
      continue;
    }
    files.push_back(entry.path());
  }
  // A folder that cannot be opened gives an end iterator, so the loop is skipped and the error is
  // still set here. A failure while advancing throws instead and is caught in ValidateTableFolder.
  if (error) folder.Errors.push_back(dir.string() + ": " + error.message());
  // Directory order is unspecified. Sorting gives the same files the same item order, which
  // PublishTableFolderIfChanged needs to compare bundles as text.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::string name = path.filename().string();
    std::string extension = path.extension().string();
    if (extension != ".json" && extension != ".txt") {
      folder.Errors.push_back(name + ": neither a table (.json) nor a text (.txt)");
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // An empty file sets the fail bit of `content`, not of `in`, so it goes on as empty text: a
    // .json then fails to parse, a .txt is accepted.
    if (!in) {
      folder.Errors.push_back(name + ": cannot be read");
      continue;
    }
    std::string text = content.str();
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    if (!IsUtf8(text)) {
      folder.Errors.push_back(name + ": not UTF-8 text");
      continue;
    }
    if (extension == ".json") {
      std::string problem = CheckTableText(text);
      if (!problem.empty()) {
        folder.Errors.push_back(name + ": " + problem);
        continue;
      }
    }
    folder.Tables.TableList.push_back(TableItem{path.stem().string(), std::move(text)});
  }
  if (folder.Errors.empty() && folder.Tables.TableList.empty())
    folder.Errors.push_back(dir.string() + ": holds no tables");
  return folder;
}

}  // namespace

TableFolder ValidateTableFolder(const std::filesystem::path& dir) {
  try {
    // Exactly the checks of `zorvik tables check`, refused with the same problems: a set the
    // game cannot play (a table missing, a wave naming an unknown enemy) never reaches a player.
    TableFolder folder;
    folder.Errors = CheckContentFolder(dir);
    if (!folder.Errors.empty()) return folder;
    // What the download itself needs on top: every file a table or a UTF-8 text.
    return ReadTableFolder(dir);
  } catch (const std::exception& error) {
    TableFolder folder;
    folder.Errors.push_back(dir.string() + ": " + error.what());
    return folder;
  }
}

}  // namespace zorvik::server
