/*
 * Finds and reads text files below one content root kept for the whole process. Both loaders build
 * their path with Resolve and read through ReadTextFile, so they treat unreadable files and a
 * leading byte order mark alike. Failures come back as an empty optional or list, without a log
 * line.
 */
#include "engine/resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/install_layout.h"

namespace zorvik::engine {

namespace {

// The order matters to LoadText, which tries .json before .txt.
constexpr const char* TextExtensions[] = {".json", ".txt"};

bool IsTextFile(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  return std::any_of(std::begin(TextExtensions), std::end(TextExtensions),
                     [&extension](const char* text) { return extension == text; });
}

std::optional<std::filesystem::path>& Root() {
  static std::optional<std::filesystem::path> root;
  return root;
}

}  // namespace

void Resources::SetContentRoot(std::filesystem::path root) {
  Root() = std::move(root);
}

const std::filesystem::path& Resources::ContentRoot() {
  // The default is worked out on first use and then kept, until SetContentRoot replaces it.
  if (!Root()) Root() = DataFolder() / "content";
  return *Root();
}

std::filesystem::path Resources::Resolve(std::string_view relative) {
  return ContentRoot() / std::filesystem::path(relative);
}

std::optional<std::string> Resources::ReadTextFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Read in blocks: a character at a time through the stream costs more than the table check.
  std::string text;
  std::array<char, 1 << 16> block;
  // The last block is usually short, which makes read fail although bytes arrived, hence the
  // gcount test. A file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop.
  while (in.read(block.data(), block.size()) || in.gcount() > 0)
    text.append(block.data(), static_cast<size_t>(in.gcount()));
  // Reaching the end also sets the fail bit, so only bad() tells a real read error apart.
  if (in.bad()) return std::nullopt;
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

std::vector<TextResource> Resources::LoadAllText(std::string_view folder) {
  std::vector<std::pair<std::filesystem::path, TextResource>> found;
  std::error_code error;
  std::filesystem::directory_iterator entries(Resolve(folder), error);
  if (error) return {};
  // The error-code increment keeps a folder that changes while it is read from throwing.
  for (auto entry = std::filesystem::begin(entries); entry != std::filesystem::end(entries);
       entry.increment(error)) {
    const std::filesystem::path& file = entry->path();
    if (!IsTextFile(file)) continue;
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) continue;
    found.push_back({file.filename(), TextResource{file.stem().string(), std::move(*text), file}});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    // Directory order is unspecified. Hero.json and Hero.txt share the name "Hero", so the full
    // file name breaks the tie and puts the .json first.
    return a.second.Name != b.second.Name ? a.second.Name < b.second.Name : a.first < b.first;
  });
  std::vector<TextResource> resources;
  resources.reserve(found.size());
  for (auto& [file, resource] : found) resources.push_back(std::move(resource));
  return resources;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::filesystem::path base = Resolve(path);
  for (const char* extension : TextExtensions) {
    std::filesystem::path file = base;
    // Appends instead of replacing an extension, so a path ending in "enemy.v2" becomes
    // "enemy.v2.json".
    file += extension;
    if (std::optional<std::string> text = ReadTextFile(file)) return text;
  }
  return std::nullopt;
}

}  // namespace zorvik::engine
