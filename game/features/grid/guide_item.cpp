/*
 * Initialises the cell's own hero at its level, then shows the badge.
 */
#include "game/features/grid/guide_item.h"

namespace zorvik {

void GuideItem::ShowItemTrans() {
  if (zorvik::Hero* hero = Hero.Get()) hero->Init(Level, false);
  ShowLevelBadge();
  SetTopImageTouchable(false);
}

}  // namespace zorvik
