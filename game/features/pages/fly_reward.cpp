/*
 * Moves its object from point to point between ShowFly and Hide. Update heads for the point after
 * index and stands still if that point is missing.
 */
#include "game/features/pages/fly_reward.h"

#include "engine/core/engine.h"

namespace zorvik {

void flyReward::ShowFly() {
  Owner()->SetActive(true);
  index = 0;
  if (!Points.empty() && Points[0]) Owner()->SetPosition(Points[0]->Position());
  _currentType = state::start;
}

void flyReward::Hide() {
  Owner()->SetActive(false);
  _currentType = state::end;
}

void flyReward::Update() {
  if (_currentType == state::end) return;
  size_t next = static_cast<size_t>(index) + 1;
  if (next >= Points.size() || !Points[next]) return;
  _nextPos = Points[next]->Position();
  float step = Speed * static_cast<float>(engine::Engine::Current().DeltaTime());
  engine::Vec3 at = Owner()->Position();
  if (engine::Vec3::Distance(at, _nextPos) < step)
    index = next + 1 == Points.size() ? 0 : static_cast<int>(next);
  else
    Owner()->SetPosition(engine::Vec3::MoveTowards(at, _nextPos, step));
}

}  // namespace zorvik
