#pragma once

#include <cstdint>

namespace zorvik {

// The values a unit's combat starts from.
struct UnitConfig {
  int64_t Attack = 0;
  int64_t Health = 0;
  int32_t Critical = 0;  // percent
};

}  // namespace zorvik
