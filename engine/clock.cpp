#include "engine/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace zorvik::engine {

namespace {

struct ClockState {
  std::mutex Lock;
  bool Virtual = false;
  DateTime VirtualNow;
  double Remainder = 0;  // sub-tick rest of the frame times, so many small steps add up exactly
};

// A whole number of ticks, saturating at the calendar's span.
int64_t WholeTicks(double ticks) {
  constexpr double Limit = static_cast<double>(DateTime::MaxTicks);
  if (ticks >= Limit) return DateTime::MaxTicks;
  if (ticks <= -Limit || std::isnan(ticks)) return -DateTime::MaxTicks;
  return static_cast<int64_t>(ticks);
}

ClockState& State() {
  static ClockState state;
  return state;
}

DateTime RealNow() {
  auto now = std::chrono::system_clock::now();
  auto sinceEpoch = now.time_since_epoch();
  auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  int64_t subSecondTicks =
      std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>>(
          sinceEpoch - seconds)
          .count();
  std::time_t time = static_cast<std::time_t>(seconds.count());
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr)  // no usable zone: universal time is the best guess
    return Clock::UnixEpochLocal().AddTicks(
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>>(
            sinceEpoch)
            .count());
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec)
      .AddTicks(subSecondTicks);
}

}  // namespace

DateTime Clock::Now() {
  ClockState& state = State();
  {
    std::lock_guard guard(state.Lock);
    if (state.Virtual) return state.VirtualNow;
  }
  return RealNow();
}

void Clock::SetVirtual(DateTime now) {
  ClockState& state = State();
  std::lock_guard guard(state.Lock);
  state.Virtual = true;
  state.VirtualNow = now;
  state.Remainder = 0;
}

void Clock::Advance(double seconds) {
  ClockState& state = State();
  std::lock_guard guard(state.Lock);
  if (!state.Virtual || !std::isfinite(seconds)) return;
  double ticks = seconds * TicksPerSecond + state.Remainder;
  // Rounding to the nearest tick (not down) keeps a rest of -1e-9 from losing a whole tick.
  double whole = std::round(ticks);
  state.Remainder = ticks - whole;
  state.VirtualNow = state.VirtualNow.AddTicks(WholeTicks(whole));
}

void Clock::UseReal() {
  ClockState& state = State();
  std::lock_guard guard(state.Lock);
  state.Virtual = false;
  state.Remainder = 0;
}

bool Clock::IsVirtual() {
  ClockState& state = State();
  std::lock_guard guard(state.Lock);
  return state.Virtual;
}

DateTime Clock::UnixEpochLocal() {
  return DateTime::FromParts(1970, 1, 1);
}

}  // namespace zorvik::engine
