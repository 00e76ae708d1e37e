#pragma once

#include <cstdint>

namespace zorvik {

enum class BulletState : int32_t {
  Init = 0,
  Fly = 1,
  Explode = 2,
  Over = 3,  // idle in the pool
};

}  // namespace zorvik
