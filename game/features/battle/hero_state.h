#pragma once

#include <cstdint>

namespace zorvik {

enum class HeroState : int32_t {
  Idle = 0,    // looking for a target
  Attack = 1,  // firing at its target
  Hide = 2,    // its grid cell is empty
};

}  // namespace zorvik
