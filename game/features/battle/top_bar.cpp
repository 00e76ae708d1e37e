#include "game/features/battle/top_bar.h"

#include <algorithm>

namespace zorvik {

void TopBar::SetLife(float life) {
  engine::GameObject* bar = LifeBar.Get();
  if (!bar) return;
  // Written so that a NaN life reads as an empty bar.
  float clamped = life > 0 ? std::min(life, 1.0f) : 0.0f;
  bar->Size.x = Min + (Max - Min) * clamped;
}

}  // namespace zorvik
