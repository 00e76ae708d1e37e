#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik::engine {

struct TextResource {
  std::string Name;  // file name without extension
  std::string Text;
  std::filesystem::path File = {};  // where it was read, for messages that point into it
};

// Text resources by folder and name under the content root (.json and .txt files).
class Resources {
 public:
  static void SetContentRoot(std::filesystem::path root);
  // Until set: the content folder of the program's data folder (engine/install_layout.h).
  static const std::filesystem::path& ContentRoot();
  // The .json and .txt files directly in <root>/<folder>, sorted by name; empty when the folder
  // is missing.
  static std::vector<TextResource> LoadAllText(std::string_view folder);
  // "Config/Hero" reads <root>/Config/Hero.json, else <root>/Config/Hero.txt.
  static std::optional<std::string> LoadText(std::string_view path);
  static std::filesystem::path Resolve(std::string_view relative);  // <root>/<relative>
  // The whole file, without a leading UTF-8 byte order mark; none when it cannot be read.
  static std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
};

}  // namespace zorvik::engine
