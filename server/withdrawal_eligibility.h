#pragma once

#include <cstdint>
#include <vector>

namespace zorvik::server {

// A claim no fair client can make: a bar whose largest step does not move it.
inline constexpr int64_t kNeverEligible = INT64_MAX;

// The fewest videos that fill a bar from 0 to 1 when every video adds a step between the two
// bounds: each step at its largest. Float sums on the device may reach 1 a hair early, so a
// bar within 1/1000 of full counts as full here (a floor may be one video low, never high).
int64_t VideosToFill(float stepMin, float stepMax);

// The new-player ladder's floors, one per row in table order: the fewest counted videos after
// which a fair client can take that row. The ladder offers the first two rows from the start
// and the next row each time one is taken, each counted video moves every row on offer, and a
// row is taken once full: the earliest a row can be taken is when the rows before it are taken
// as soon as they fill, every video adding the largest step. `videosToFill` holds each row's
// VideosToFill().
std::vector<int64_t> NewPlayerFloors(const std::vector<int64_t>& videosToFill);

// The fewest daily-benefit videos before the `cashOut`-th (1-based) cash-out of a row: each
// video moves every row, and a cash-out empties the row's bar.
int64_t DailyBenefitFloor(int64_t videosToFill, int64_t cashOut);

}  // namespace zorvik::server
