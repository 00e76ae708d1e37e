/*
 * Turns skeleton JSON into shared, read-only SkeletonData. Load looks in a process-wide cache
 * first, and on a miss reads the text through Resources, hands it to Parse and stores the result.
 * Parse fills the plain file structs, then checks and copies them into the public type.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace zorvik::engine {

namespace {
struct AnimationEntry {
  std::string name;
  float duration = 0;
  bool loop = false;
  ZORVIK_FIELDS(name, duration, loop)
};

struct SkeletonFile {
  std::string name;
  float width = 0;
  float height = 0;
  std::vector<AnimationEntry> animations;
  ZORVIK_FIELDS(name, width, height, animations)
};

std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}
}  // namespace

// With duplicate names the first one wins. The pointer refers into Animations and lasts only as
// long as that vector is unchanged.
const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const {
  auto it =
      std::find_if(Animations.begin(), Animations.end(),
                   [&](const SkeletonAnimation& animation) { return animation.Name == name; });
  return it == Animations.end() ? nullptr : &*it;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view json) {
  auto file = FromJson<SkeletonFile>(json);
  if (!file || file->name.empty()) {
    Log::Error("skeleton data is not valid");
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  data->Name = file->name;
  data->Size = {file->width, file->height};
  for (const AnimationEntry& entry : file->animations) {
    if (entry.name.empty()) {
      Log::Error("skeleton data " + file->name + ": an animation has no name");
      // One nameless animation rejects the whole skeleton, not just that entry.
      return nullptr;
    }
    data->Animations.push_back({entry.name, std::max(entry.duration, 0.0f), entry.loop});
  }
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view resourcePath) {
  // The key includes the content root, so after the root changes the same resource path is read
  // afresh.
  std::string key = Resources::Resolve(resourcePath).string();
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto text = Resources::LoadText(resourcePath);
  auto data = text ? Parse(*text) : nullptr;
  if (!data) {
    Log::Error("skeleton data not loaded: " + std::string(resourcePath));
    return nullptr;
  }
  // Only successes are kept, so a failed path is tried again on the next Load.
  cache[key] = data;
  return data;
}

}  // namespace zorvik::engine
