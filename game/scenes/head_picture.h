#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "game/features/grid/current_player.h"
#include "game/services/ui/atlas_manager.h"

namespace zorvik {

// Shows the player's head picture on the image of its object, following a change of head.
class HeadPicture : public engine::Component {
 protected:
  void Update() override {
    PlayerData* player = CurrentPlayer();
    auto* image = Owner()->GetComponent<engine::Image>();
    AtlasManager* atlas = AtlasManager::Instance();
    if (!player || !image || !atlas || player->HeadName == _shown) return;
    if (engine::SpritePtr sprite = atlas->GetSprite(player->HeadName)) image->SetSprite(sprite);
    _shown = player->HeadName;
  }

 private:
  std::string _shown;
};

}  // namespace zorvik
