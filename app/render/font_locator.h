#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zorvik::app {

// Finds the font the game's Chinese texts are drawn with.
class FontLocator {
 public:
  static constexpr const char* Family = "WenQuanYi Micro Hei";

  // `requested` when given and readable; otherwise the family above through fontconfig, and
  // failing that any font fontconfig knows that covers Chinese. None when there is none.
  static std::optional<std::filesystem::path> Find(const std::string& requested = "");
};

}  // namespace zorvik::app
