#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvik::engine {

// Ticks are 100 ns steps since 0001-01-01 00:00 of the proleptic Gregorian calendar.
inline constexpr int64_t TicksPerSecond = 10'000'000;
inline constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
inline constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
inline constexpr int64_t TicksPerDay = 24 * TicksPerHour;

struct TimeSpan {
  int64_t Ticks = 0;

  double TotalSeconds() const;
  double TotalMinutes() const;
  double TotalHours() const;
  double TotalDays() const;
  static TimeSpan FromSeconds(double s);

  auto operator<=>(const TimeSpan&) const = default;
};

// A local (wall-clock) moment, like a phone's local time: no time zone is attached, so the
// arithmetic is plain calendar arithmetic, years 1 to 9999.
struct DateTime {
  int64_t Ticks = 0;

  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  static DateTime FromTicks(int64_t ticks);
  // Parts out of their range carry over as in mktime (February 30 is March 1 or 2); the result
  // is kept within years 1 to 9999.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
  static bool IsValidDate(int year, int month, int day);
  static int DaysInMonth(int year, int month);
  static bool IsLeapYear(int year);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int DayOfWeek() const;  // 0 = Sunday
  int DayOfYear() const;  // 1 = January 1
  DateTime Date() const;  // the same day at 00:00:00

  DateTime AddSeconds(double s) const;
  DateTime AddMinutes(double m) const;
  DateTime AddHours(double h) const;
  DateTime AddDays(double d) const;
  DateTime AddTicks(int64_t ticks) const;

  // The date text format (date_format.cpp). Tokens yyyy MM dd HH mm ss; every other character
  // is copied.
  std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;
  // Exact parse for the same tokens (each takes exactly its count of digits); none when the text
  // does not match the format exactly or names no valid date and time.
  static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);

  auto operator<=>(const DateTime&) const = default;
};

TimeSpan operator-(DateTime a, DateTime b);
DateTime operator+(DateTime a, TimeSpan b);
DateTime operator-(DateTime a, TimeSpan b);
TimeSpan operator+(TimeSpan a, TimeSpan b);
TimeSpan operator-(TimeSpan a, TimeSpan b);

}  // namespace zorvik::engine
