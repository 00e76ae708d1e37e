/*
 * Resolves sprite names against one of two atlases held as public members, and greys images or
 * whole buttons by swapping materials. Both lookups share one helper, so an empty name or an
 * absent atlas gives null in either.
 */
#include "game/services/ui/atlas_manager.h"

#include "engine/ui/graphic.h"

namespace zorvik {

namespace {
engine::SpritePtr Lookup(const std::shared_ptr<const engine::SpriteAtlas>& atlas,
                         const std::string& spriteName) {
  if (spriteName.empty() || !atlas) return nullptr;
  return atlas->GetSprite(spriteName);
}
}  // namespace

AtlasManager::AtlasManager()
    : Atlas_UI(engine::SpriteAtlas::Load(UIAtlasName)),
      Atlas_Role(engine::SpriteAtlas::Load(RoleAtlasName)) {}

engine::SpritePtr AtlasManager::GetSprite(const std::string& spriteName) const {
  return Lookup(Atlas_UI, spriteName);
}

engine::SpritePtr AtlasManager::GetRoleSprite(const std::string& spriteName) const {
  return Lookup(Atlas_Role, spriteName);
}

void AtlasManager::SetImageGray(engine::Image* image) const {
  if (!image) return;
  image->SetMaterial(GrayMaterial);
  image->SetMaterialDirty();
}

// Clears the material to null. A material the image had before it was greyed is not brought back.
void AtlasManager::SetImageNormal(engine::Image* image) const {
  if (!image) return;
  image->SetMaterial(nullptr);
}

void AtlasManager::SetButtonEnable(engine::Button* button, bool enable) const {
  if (!button) return;
  button->Interactable = enable;
  for (auto* graphic : button->Owner()->GetComponentsInChildren<engine::Graphic>(true))
    graphic->SetMaterial(enable ? nullptr : GrayMaterial);
  // The button's own image also takes the path of a lone image, which marks the material dirty
  // when greying.
  auto* image = button->Owner()->GetComponent<engine::Image>();
  if (enable) {
    SetImageNormal(image);
  } else {
    SetImageGray(image);
  }
}

}  // namespace zorvik
