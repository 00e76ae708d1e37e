/*
 * Limits connects per address by storing one time for each, when its bucket is full again, rather
 * than a token count.
 */
#include "server/connect_rate_limiter.h"

#include <algorithm>

namespace zorvik::server {

namespace {

constexpr int64_t kSweepEveryMs = 1000;

bool IsLoopback(const std::string& address) {
  return address.starts_with("127.") || address == "::/64";
}

}  // namespace

bool ConnectRateLimiter::Allow(const std::string& address, int64_t nowMs) {
  if (_rate.PerSecond <= 0 || (!_rate.LimitLoopback && IsLoopback(address))) return true;
  const int64_t nowUs = nowMs * 1000;
  const auto refillUs = static_cast<int64_t>(1e6 / _rate.PerSecond);
  // With PerSecond 10 and Burst 40 a refill is 100000 us and burstUs 3900000: of connects at one
  // instant the 40th sees 3900000 ahead and passes, the 41st sees 4000000 and fails.
  const auto burstUs =
      static_cast<int64_t>((std::max(_rate.Burst, 1.0) - 1) * 1e6 / _rate.PerSecond);
  std::lock_guard lock(_mutex);
  if (nowMs >= _nextSweepMs) {
    _nextSweepMs = nowMs + kSweepEveryMs;
    std::erase_if(_fullAtUs, [&](const auto& entry) { return entry.second <= nowUs; });
  }
  int64_t& fullAtUs = _fullAtUs.try_emplace(address, nowUs).first->second;
  fullAtUs = std::max(fullAtUs, nowUs);
  if (fullAtUs - nowUs > burstUs) return false;
  fullAtUs += refillUs;
  return true;
}

size_t ConnectRateLimiter::TrackedAddresses() {
  std::lock_guard lock(_mutex);
  return _fullAtUs.size();
}

}  // namespace zorvik::server
