#include "server/withdrawal_eligibility.h"

#include <algorithm>
#include <cmath>

namespace zorvik::server {

namespace {

constexpr double kFullEnough = 1.0 - 1e-3;
// Rows a fair client has on offer at once.
constexpr size_t kRowsOnOffer = 2;

}  // namespace

int64_t VideosToFill(float stepMin, float stepMax) {
  double largest = std::max(stepMin, stepMax);
  if (!(largest > 0) || !std::isfinite(largest)) return kNeverEligible;
  double videos = std::ceil(kFullEnough / largest);
  return std::max<int64_t>(1, static_cast<int64_t>(videos));
}

std::vector<int64_t> NewPlayerFloors(const std::vector<int64_t>& videosToFill) {
  std::vector<int64_t> floors(videosToFill.size(), kNeverEligible);
  auto fullAt = [&](size_t row, int64_t offeredAt) {
    int64_t fill = videosToFill[row];
    return fill == kNeverEligible ? kNeverEligible : offeredAt + fill;
  };
  // The rows on offer, each with the count of videos at which it is full.
  std::vector<std::pair<int64_t, size_t>> onOffer;
  size_t next = 0;
  for (; next < std::min(kRowsOnOffer, videosToFill.size()); ++next)
    onOffer.push_back({fullAt(next, 0), next});
  while (!onOffer.empty()) {
    auto first = std::min_element(onOffer.begin(), onOffer.end());
    auto [takenAt, row] = *first;
    onOffer.erase(first);
    if (takenAt == kNeverEligible) break;  // nothing on offer fills: no later row is offered
    floors[row] = takenAt;
    if (next < videosToFill.size()) {
      onOffer.push_back({fullAt(next, takenAt), next});
      ++next;
    }
  }
  return floors;
}

int64_t DailyBenefitFloor(int64_t videosToFill, int64_t cashOut) {
  if (videosToFill == kNeverEligible || cashOut < 1) return kNeverEligible;
  if (videosToFill > kNeverEligible / cashOut) return kNeverEligible;
  return videosToFill * cashOut;
}

}  // namespace zorvik::server
