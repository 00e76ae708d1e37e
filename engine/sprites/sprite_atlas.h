#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sprites/sprite.h"

namespace zorvik::engine {

// A named set of sprites. Its description lives in content/Atlas/<name>.json:
// {"name": "Atlas_UI", "sprites": [{"name": "ui_icon_hb_1", "width": 96, "height": 110}, ...]}
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : _name(std::move(name)) {}

  // Reads an atlas description; malformed text gives none, entries without a name or with a
  // size that is not positive are skipped. Problems are logged.
  static std::shared_ptr<const SpriteAtlas> Parse(std::string_view json);
  // The atlas of that name from the content folder; an empty atlas (logged) when it is
  // missing or unreadable, so lookups simply find nothing.
  static std::shared_ptr<const SpriteAtlas> Load(std::string_view name);

  const std::string& Name() const { return _name; }
  // None for a name the atlas does not hold.
  SpritePtr GetSprite(std::string_view spriteName) const;
  int SpriteCount() const { return static_cast<int>(_sprites.size()); }
  std::vector<std::string> SpriteNames() const;
  void Add(std::string spriteName, Vec2 size);

 private:
  std::string _name;
  std::map<std::string, SpritePtr, std::less<>> _sprites;
};

}  // namespace zorvik::engine
