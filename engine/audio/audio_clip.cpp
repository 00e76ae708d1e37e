/*
 * Turns the JSON clip list into shared, immutable clips; LoadLibrary fetches the text and passes
 * it to Parse, and a failure in either gives a logged error and an empty list.
 */
#include "engine/audio/audio_clip.h"

#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace zorvik::engine {

namespace {
struct ClipEntry {
  std::string name;
  float length = 0;
  ZORVIK_FIELDS(name, length)
};

struct ClipList {
  std::vector<ClipEntry> clips;
  ZORVIK_FIELDS(clips)
};
}  // namespace

std::vector<AudioClipPtr> AudioClips::Parse(std::string_view json) {
  std::vector<AudioClipPtr> clips;
  auto list = FromJson<ClipList>(json);
  if (!list) {
    Log::Error("audio clip list is not valid JSON of the clip form");
    return clips;
  }
  for (const ClipEntry& entry : list->clips) {
    if (entry.name.empty()) {
      Log::Error("audio clip list: an entry has no name");
      continue;
    }
    // A zero length would end a one-shot on the silent backend the instant it starts; NaN also
    // fails this comparison and gets the default.
    float length = entry.length > 0 ? entry.length : DefaultLength;
    clips.push_back(std::make_shared<const AudioClip>(AudioClip{entry.name, length}));
  }
  return clips;
}

std::vector<AudioClipPtr> AudioClips::LoadLibrary() {
  auto text = Resources::LoadText(LibraryPath);
  if (!text) {
    Log::Error(std::string("audio clip list not found: ") + LibraryPath);
    return {};
  }
  return Parse(*text);
}

}  // namespace zorvik::engine
