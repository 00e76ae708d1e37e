#include "server/table_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/json.h"

namespace zorvik::server {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || i + length > text.size()) return false;
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) return false;
      code = (code << 6) | (next & 0x3F);
    }
    bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) ||
                    (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Empty when the text is a JSON array of objects, else what is wrong with it.
std::string CheckTableText(std::string_view text) {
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
  if (error) folder.Errors.push_back(dir.string() + ": " + error.message());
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
    return ReadTableFolder(dir);
  } catch (const std::exception& error) {
    TableFolder folder;
    folder.Errors.push_back(dir.string() + ": " + error.what());
    return folder;
  }
}

}  // namespace zorvik::server
