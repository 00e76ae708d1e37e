/*
 * Builds sprite lookups from JSON text. Load fetches the text and hands it to Parse, which checks
 * each entry and stores it through Add. Both return const atlases, so their callers can look
 * sprites up but not add more.
 */
#include "engine/sprites/sprite_atlas.h"

#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace zorvik::engine {

namespace {
struct SpriteEntry {
  std::string name;
  float width = 0;
  float height = 0;
  ZORVIK_FIELDS(name, width, height)
};

struct AtlasFile {
  std::string name;
  std::vector<SpriteEntry> sprites;
  ZORVIK_FIELDS(name, sprites)
};
}  // namespace

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Parse(std::string_view json) {
  auto file = FromJson<AtlasFile>(json);
  // A missing atlas name rejects the whole description, while a bad entry below costs only itself.
  if (!file || file->name.empty()) {
    Log::Error("sprite atlas description is not valid");
    return nullptr;
  }
  auto atlas = std::make_shared<SpriteAtlas>(file->name);
  for (const SpriteEntry& entry : file->sprites) {
    // Negating the comparison also skips a NaN size, which a test for <= 0 would let through.
    if (entry.name.empty() || !(entry.width > 0) || !(entry.height > 0)) {
      Log::Error("sprite atlas " + file->name + ": skipped the sprite '" + entry.name +
                 "' without a name or a size");
      continue;
    }
    atlas->Add(entry.name, {entry.width, entry.height});
  }
  return atlas;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Load(std::string_view name) {
  std::string path = "Atlas/" + std::string(name);
  auto text = Resources::LoadText(path);
  std::shared_ptr<const SpriteAtlas> atlas = text ? Parse(*text) : nullptr;
  if (!atlas) {
    Log::Error("sprite atlas not loaded: " + path);
    // This atlas carries the requested name; a parsed one carries the name in its JSON.
    return std::make_shared<SpriteAtlas>(std::string(name));
  }
  return atlas;
}

SpritePtr SpriteAtlas::GetSprite(std::string_view spriteName) const {
  auto it = _sprites.find(spriteName);
  return it == _sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> names;
  for (auto& [name, sprite] : _sprites) names.push_back(name);
  return names;
}

void SpriteAtlas::Add(std::string spriteName, Vec2 size) {
  // The name is copied here before the next line moves it into the key. A duplicate name replaces
  // the earlier sprite.
  auto sprite = std::make_shared<const Sprite>(Sprite{spriteName, _name, size});
  _sprites[std::move(spriteName)] = std::move(sprite);
}

}  // namespace zorvik::engine
