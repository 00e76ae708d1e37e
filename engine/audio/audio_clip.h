#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik::engine {

// A named sound of known length. The sound itself is the front-end's business: it finds the
// file by the clip's name under content/Audio.
struct AudioClip {
  std::string Name;
  float Length = 0;  // seconds
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClips {
 public:
  static constexpr float DefaultLength = 1.0f;
  static constexpr const char* LibraryPath = "Audio/clips";

  // Reads a clip list: {"clips": [{"name": "click", "length": 0.2}, ...]}. Entries without a
  // name are skipped and a missing or non-positive length becomes DefaultLength; malformed text
  // yields no clips. Problems are logged.
  static std::vector<AudioClipPtr> Parse(std::string_view json);
  // The game's clip list from the content folder.
  static std::vector<AudioClipPtr> LoadLibrary();
};

}  // namespace zorvik::engine
