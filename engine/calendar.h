#pragma once

#include <cstdint>

// The day count under DateTime (proleptic Gregorian, day 0 is 0001-01-01), shared by the date
// arithmetic and the date text format.
namespace zorvik::engine::calendar {

struct CivilDate {
  int Year;
  int Month;
  int Day;
};

// Days from 0001-01-01 to the given date; month and day may lie outside their ranges.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);
CivilDate CivilFromDays(int64_t days);
// The day a tick count falls on (rounded down, also before day 0).
int64_t DaysOf(int64_t ticks);

}  // namespace zorvik::engine::calendar
