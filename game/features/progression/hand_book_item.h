#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zorvik {

struct HeroConfig;
struct PlayerData;

// One hero of the handbook: picture (grey until the player's heroes reach its level), name,
// level, attack and critical chance.
class HandBookItem : public engine::Component {
 public:
  engine::Ref<engine::Image> Head;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Attack;
  engine::Ref<engine::Text> Speed;
  engine::Ref<engine::Text> Lv;

  void BindValue(const HeroConfig& config, const PlayerData& player);
};

}  // namespace zorvik
