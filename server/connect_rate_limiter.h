#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zorvik::server {

struct ConnectRate {
  // Connects each address may make per second, on average; 0 for no limit.
  double PerSecond = 10;
  // Connects an address may make at once after a quiet while.
  double Burst = 40;
  // Loopback clients are a proxy or the tools on this machine, on behalf of many players, so
  // they are not limited unless this is set.
  bool LimitLoopback = false;
};

// A bucket of connects for each client address, refilled at the set rate. Addresses whose bucket
// is full again are forgotten, so the table holds only the addresses connecting now.
class ConnectRateLimiter {
 public:
  explicit ConnectRateLimiter(ConnectRate rate) : _rate(rate) {}
  ConnectRateLimiter(const ConnectRateLimiter&) = delete;
  ConnectRateLimiter& operator=(const ConnectRateLimiter&) = delete;

  // Takes one connect from the bucket of `address` (see ClientAddress()); false when it is
  // empty.
  bool Allow(const std::string& address, int64_t nowMs);
  size_t TrackedAddresses();

 private:
  ConnectRate _rate;
  // The time of each address, in microseconds, at which its bucket is full again; a connect
  // moves it one refill on, and is allowed while it stays within a burst of now.
  std::unordered_map<std::string, int64_t> _fullAtUs;
  std::mutex _mutex;
  int64_t _nextSweepMs = 0;
};

}  // namespace zorvik::server
