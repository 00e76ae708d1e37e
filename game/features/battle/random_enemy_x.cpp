#include "engine/random.h"
#include "game/features/battle/battle_manager.h"
#include "game/rules/common/utils.h"

namespace zorvik {

// Declared with the other helpers, defined with the battle, whose field bounds it reads.
float Utils::RandomEnemyX() {
  BattleManager* battle = BattleManager::Instance();
  if (!battle) return 0;
  return engine::Random::Range(battle->GetLeftX(), battle->GetRightX());
}

}  // namespace zorvik
