#pragma once

#include <cstdint>

#include "engine/json.h"

namespace zorvik {

// The cash-out state of one seven-day withdraw entry: 0 not withdrawn, 2 withdrawn.
struct WithDrawInfo {
  int32_t Id = 0;
  int32_t Status = 0;

  WithDrawInfo() = default;
  WithDrawInfo(int32_t mId, int32_t mstatus) : Id(mId), Status(mstatus) {}

  ZORVIK_FIELDS(Id, Status)
};

}  // namespace zorvik
