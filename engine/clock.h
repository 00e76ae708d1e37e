#pragma once

#include "engine/date_time.h"

namespace zorvik::engine {

// Every "now" of the game comes from here.
class Clock {
 public:
  static DateTime Now();                 // local time; the real clock by default
  static void SetVirtual(DateTime now);  // a settable clock for tests, drive mode and simulation
  static void Advance(double seconds);   // moves the virtual clock with game time; no-op when real
  static void UseReal();
  static bool IsVirtual();
  static DateTime UnixEpochLocal();  // 1970-01-01 00:00 as a local moment
};

}  // namespace zorvik::engine
