#pragma once

#include <cstdint>

namespace zorvik {

// The life of an enemy on the field; a parked enemy (Reset) waits in its pool for the next wave.
enum class EnemyState : int32_t {
  Born = 0,
  Move = 1,
  Dead = 2,
  Arrive = 3,
  Reset = 4,
};

}  // namespace zorvik
