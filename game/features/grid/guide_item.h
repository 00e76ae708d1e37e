#pragma once

#include "engine/core/object.h"
#include "game/features/battle/hero.h"
#include "game/features/grid/package_item.h"

namespace zorvik {

// A demonstration cell of the first-time guide: it shows its own hero figure instead of a hero
// of the battle.
class GuideItem : public PackageItem {
 public:
  engine::Ref<zorvik::Hero> Hero;

  void ShowItemTrans() override;
};

}  // namespace zorvik
