#pragma once

#include <memory>
#include <string>

#include "engine/sprites/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"
#include "game/rules/common/singleton_behaviour.h"

namespace zorvik {

// Hands out sprites from the interface atlas and the hero-and-enemy atlas, and greys out
// images and buttons.
class AtlasManager : public SingletonBehaviour<AtlasManager> {
 public:
  static constexpr const char* UIAtlasName = "Atlas_UI";
  static constexpr const char* RoleAtlasName = "Atlas_Role";

  // Loads both atlases from the content folder; a scene may replace them before the manager
  // is created.
  AtlasManager();

  std::shared_ptr<const engine::SpriteAtlas> Atlas_UI;
  std::shared_ptr<const engine::SpriteAtlas> Atlas_Role;
  const engine::Material* GrayMaterial = &engine::Material::Gray();

  engine::SpritePtr GetSprite(const std::string& spriteName) const;
  engine::SpritePtr GetRoleSprite(const std::string& spriteName) const;
  void SetImageGray(engine::Image* image) const;
  void SetImageNormal(engine::Image* image) const;
  void SetButtonEnable(engine::Button* button, bool enable) const;
};

}  // namespace zorvik
