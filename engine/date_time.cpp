/*
 * Turns tick counts into calendar dates and back, and does arithmetic on moments and spans that
 * stops at a limit instead of wrapping. The shared currency is a whole day number, 0 for
 * 0001-01-01: DaysOf cuts it from the ticks, CivilFromDays splits it into year, month and day, and
 * DaysFromCivil goes the other way. Amounts given as doubles pass through TicksFrom, then
 * AddTicks, and end in FromTicks, which clamps to the supported range. Nothing is cached, so each
 * date getter repeats the conversion from Ticks.
 */
#include "engine/date_time.h"

#include <algorithm>
#include <cmath>

#include "engine/calendar.h"

namespace zorvik::engine {

using calendar::CivilFromDays;
using calendar::DaysFromCivil;
using calendar::DaysOf;

namespace {

constexpr int64_t MinYear = 1;
constexpr int64_t MaxYear = 9999;

int64_t ClampTicks(int64_t ticks) {
  return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks);
}

// DaysOf rounds down, so the result lies in 0 to TicksPerDay - 1 even for negative ticks.
int64_t TimeOfDay(int64_t ticks) {
  return ticks - DaysOf(ticks) * TicksPerDay;
}

// Whole units are counted exactly; only the fraction is rounded to the nearest tick.
int64_t TicksFrom(double amount, int64_t ticksPerUnit) {
  // NaN fails the comparison with 0 and so is treated like minus infinity.
  if (!std::isfinite(amount)) return amount > 0 ? DateTime::MaxTicks : -DateTime::MaxTicks;
  double limit = static_cast<double>(DateTime::MaxTicks) / static_cast<double>(ticksPerUnit);
  // The limits are tested before the cast below, because converting a double beyond the int64_t
  // range is undefined.
  if (amount >= limit) return DateTime::MaxTicks;
  if (amount <= -limit) return -DateTime::MaxTicks;
  // For 1.5 seconds whole is 1, giving 10,000,000 ticks, and the remaining 0.5 adds 5,000,000.
  double whole = std::trunc(amount);
  return static_cast<int64_t>(whole) * ticksPerUnit +
         std::llround((amount - whole) * static_cast<double>(ticksPerUnit));
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  // A sum overflows only when both operands have the same sign, so the sign of b alone tells which
  // end was passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
  return sum;
}

}  // namespace

namespace calendar {

int64_t DaysOf(int64_t ticks) {
  // C++ division rounds toward zero; the subtraction makes it round down, so tick -1 belongs to
  // day -1 and not to day 0.
  return ticks / TicksPerDay - (ticks % TicksPerDay < 0);
}

int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // Months outside 1 to 12 move the year first: month 14 of 2023 becomes February 2024, and month
  // 0 becomes December of the year before.
  year += (month - 1 >= 0 ? (month - 1) / 12 : -((12 - month) / 12));
  month = ((month - 1) % 12 + 12) % 12 + 1;
  // Counting years from March puts the leap day last, so each 400-year era is regular.
  year -= month <= 2;
  // Subtracting 399 first makes the division round down for negative years, so yearOfEra stays in
  // 0 to 399.
  int64_t era = (year >= 0 ? year : year - 399) / 400;
  int64_t yearOfEra = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 gives the days before each month: 0 for March, 31 for
  // April, 61 for May. The day is simply added, so one past the month's end runs on into the next.
  int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  constexpr int64_t DaysToYearOne = 306;  // from 0000-03-01 to 0001-01-01
  // An era has 146097 days. 0001-01-01 counts as month 10 of year 0, so dayOfEra is 306 and the
  // result is 0.
  return era * 146097 + dayOfEra - DaysToYearOne;
}

// The inverse of DaysFromCivil: it uses the same March-based years and eras, so the constants of
// the two must change together.
CivilDate CivilFromDays(int64_t days) {
  days += 306;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t dayOfEra = days - era * 146097;
  // Taking the leap days out first leaves years of 365 days. The era's last day, 146096, becomes
  // 146096 - 100 + 4 - 1 = 145999, which gives year 399 and not 400.
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Undoes the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 / 153
  // = 1, April.
  int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // January and February close the March-based year, so they belong to the next calendar year.
  int64_t year = yearOfEra + era * 400 + (month <= 2);
  return {static_cast<int>(year), month, day};
}

}  // namespace calendar

double TimeSpan::TotalSeconds() const {
  return static_cast<double>(Ticks) / TicksPerSecond;
}
double TimeSpan::TotalMinutes() const {
  return static_cast<double>(Ticks) / TicksPerMinute;
}
double TimeSpan::TotalHours() const {
  return static_cast<double>(Ticks) / TicksPerHour;
}
double TimeSpan::TotalDays() const {
  return static_cast<double>(Ticks) / TicksPerDay;
}
TimeSpan TimeSpan::FromSeconds(double s) {
  return TimeSpan{TicksFrom(s, TicksPerSecond)};
}

DateTime DateTime::FromTicks(int64_t ticks) {
  return DateTime{ClampTicks(ticks)};
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  int64_t days = DaysFromCivil(year, month, day);
  // Far outside years 1..9999 the sum below could overflow; the clamp makes those the edges.
  constexpr int64_t DayLimit = DateTime::MaxTicks / TicksPerDay + 2;
  days = std::clamp<int64_t>(days, -DayLimit, DayLimit);
  int64_t ticks = days * TicksPerDay + int64_t{hour} * TicksPerHour +
                  int64_t{minute} * TicksPerMinute + int64_t{second} * TicksPerSecond;
  return FromTicks(ticks);
}

bool DateTime::IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The check guards the table index, and the 0 makes IsValidDate refuse every day of such a
  // month.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

bool DateTime::IsValidDate(int year, int month, int day) {
  return year >= MinYear && year <= MaxYear && day >= 1 && day <= DaysInMonth(year, month);
}

int DateTime::Year() const {
  return CivilFromDays(DaysOf(Ticks)).Year;
}
int DateTime::Month() const {
  return CivilFromDays(DaysOf(Ticks)).Month;
}
int DateTime::Day() const {
  return CivilFromDays(DaysOf(Ticks)).Day;
}
int DateTime::Hour() const {
  return static_cast<int>(TimeOfDay(Ticks) / TicksPerHour);
}
int DateTime::Minute() const {
  // Minutes since midnight, less the full hours: 13:45 is minute 825, and 825 % 60 is 45.
  return static_cast<int>(TimeOfDay(Ticks) / TicksPerMinute % 60);
}
int DateTime::Second() const {
  return static_cast<int>(TimeOfDay(Ticks) / TicksPerSecond % 60);
}

int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((DaysOf(Ticks) % 7 + 8) % 7);
}

int DateTime::DayOfYear() const {
  int64_t days = DaysOf(Ticks);
  // The distance from January 1 of the same year, plus 1: February 1 is 31 days on, so it is day
  // 32.
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).Year, 1, 1) + 1);
}

DateTime DateTime::Date() const {
  return DateTime{DaysOf(Ticks) * TicksPerDay};
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Saturating comes first because a wrapped sum could land back inside the valid range, where the
  // clamp would not notice it.
  return FromTicks(SaturatingAdd(Ticks, ticks));
}
DateTime DateTime::AddSeconds(double s) const {
  return AddTicks(TicksFrom(s, TicksPerSecond));
}
DateTime DateTime::AddMinutes(double m) const {
  return AddTicks(TicksFrom(m, TicksPerMinute));
}
DateTime DateTime::AddHours(double h) const {
  return AddTicks(TicksFrom(h, TicksPerHour));
}
DateTime DateTime::AddDays(double d) const {
  return AddTicks(TicksFrom(d, TicksPerDay));
}

TimeSpan operator-(DateTime a, DateTime b) {
  // Two moments within 0 to MaxTicks differ by at most MaxTicks, so this needs no saturation.
  return TimeSpan{a.Ticks - b.Ticks};
}
DateTime operator+(DateTime a, TimeSpan b) {
  return a.AddTicks(b.Ticks);
}
DateTime operator-(DateTime a, TimeSpan b) {
  return a.AddTicks(-b.Ticks);
}
TimeSpan operator+(TimeSpan a, TimeSpan b) {
  // Spans stop at the int64_t limits, not at the narrower range of DateTime.
  return TimeSpan{SaturatingAdd(a.Ticks, b.Ticks)};
}
TimeSpan operator-(TimeSpan a, TimeSpan b) {
  return TimeSpan{SaturatingAdd(a.Ticks, -b.Ticks)};
}

}  // namespace zorvik::engine
