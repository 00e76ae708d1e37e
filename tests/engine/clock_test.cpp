/*
 * Pins down the calendar arithmetic, formatting and parsing of DateTime and the switch between the
 * real and the virtual Clock. A time is a count of ticks, ten million to the second, from the
 * first midnight of year 1, so most results can be compared exactly. The Clock is set through
 * static calls and its state outlives a test, which is why its fixture puts the real clock back.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace zorvik::engine {
namespace {

struct Parts {
  int Year, Month, Day, Hour, Minute, Second;
};

void ExpectParts(DateTime time, Parts parts) {
  EXPECT_EQ(time.Year(), parts.Year);
  EXPECT_EQ(time.Month(), parts.Month);
  EXPECT_EQ(time.Day(), parts.Day);
  EXPECT_EQ(time.Hour(), parts.Hour);
  EXPECT_EQ(time.Minute(), parts.Minute);
  EXPECT_EQ(time.Second(), parts.Second);
}

TEST(DateTime, TicksCountFromYearOne) {
  EXPECT_EQ(DateTime::FromParts(1, 1, 1).Ticks, 0);
  // There are 719,162 days from year 1 to 1970, at 864,000,000,000 ticks each.
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks, 621'355'968'000'000'000);
  EXPECT_EQ(DateTime::FromParts(2000, 1, 1).Ticks, 630'822'816'000'000'000);
  // MaxTicks is the last tick of year 9999: the start of its last second plus one second less a
  // tick.
  EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59).Ticks + TicksPerSecond - 1,
            DateTime::MaxTicks);
}

TEST(DateTime, PartsRoundTrip) {
  // Covers both ends of the range, leap days, and the step from 28 February to 1 March in 1900,
  // which had no 29th.
  const Parts cases[] = {
      {1, 1, 1, 0, 0, 0},         {4, 2, 29, 1, 2, 3},      {1600, 2, 29, 12, 0, 0},
      {1900, 2, 28, 23, 59, 59},  {1900, 3, 1, 0, 0, 0},    {2000, 2, 29, 6, 30, 0},
      {2024, 12, 31, 23, 59, 59}, {2026, 12, 23, 10, 0, 0}, {9999, 12, 31, 23, 59, 59},
  };
  for (const Parts& p : cases) {
    SCOPED_TRACE(testing::Message() << p.Year << "-" << p.Month << "-" << p.Day);
    ExpectParts(DateTime::FromParts(p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second), p);
  }
}

TEST(DateTime, LeapYears) {
  // A century year is a leap year only if 400 divides it, so 2000 and 2400 are and 1900 and 2100
  // are not.
  const std::pair<int, bool> cases[] = {{1900, false}, {2000, true},  {2023, false},
                                        {2024, true},  {2100, false}, {2400, true}};
  for (const auto& [year, leap] : cases) {
    EXPECT_EQ(DateTime::IsLeapYear(year), leap) << year;
    EXPECT_EQ(DateTime::DaysInMonth(year, 2), leap ? 29 : 28) << year;
    EXPECT_EQ(DateTime::FromParts(year, 12, 31).DayOfYear(), leap ? 366 : 365) << year;
  }
}

TEST(DateTime, DayOfWeekAndDayOfYear) {
  EXPECT_EQ(DateTime::FromParts(1, 1, 1).DayOfWeek(), 1);         // Monday
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1).DayOfWeek(), 4);      // Thursday
  EXPECT_EQ(DateTime::FromParts(2000, 1, 1).DayOfWeek(), 6);      // Saturday
  EXPECT_EQ(DateTime::FromParts(2024, 3, 3, 23).DayOfWeek(), 0);  // Sunday
  EXPECT_EQ(DateTime::FromParts(2024, 1, 1).DayOfYear(), 1);
  // 31 + 29 + 1 = 61 in a leap year; the next line gives one less for an ordinary one.
  EXPECT_EQ(DateTime::FromParts(2024, 3, 1).DayOfYear(), 61);
  EXPECT_EQ(DateTime::FromParts(2023, 3, 1).DayOfYear(), 60);
}

TEST(DateTime, OutOfRangePartsCarryOver) {
  ExpectParts(DateTime::FromParts(2023, 2, 29), {2023, 3, 1, 0, 0, 0});
  ExpectParts(DateTime::FromParts(2024, 13, 1), {2025, 1, 1, 0, 0, 0});
  // Month 0 is the December before. Parts carry in both directions, so the second -1 below steps
  // back onto 29 February.
  ExpectParts(DateTime::FromParts(2024, 0, 1), {2023, 12, 1, 0, 0, 0});
  ExpectParts(DateTime::FromParts(2024, 12, 31, 24, 0, 0), {2025, 1, 1, 0, 0, 0});
  ExpectParts(DateTime::FromParts(2024, 3, 1, 0, 0, -1), {2024, 2, 29, 23, 59, 59});
  // Carrying stops at the ends of the range: a year too early gives tick 0, one too late gives
  // MaxTicks.
  EXPECT_EQ(DateTime::FromParts(0, 1, 1).Ticks, 0);
  EXPECT_EQ(DateTime::FromParts(20000, 1, 1).Ticks, DateTime::MaxTicks);
}

TEST(DateTime, ArithmeticIsExact) {
  DateTime feb28 = DateTime::FromParts(2024, 2, 28, 12);
  ExpectParts(feb28.AddDays(1), {2024, 2, 29, 12, 0, 0});
  ExpectParts(feb28.AddDays(2), {2024, 3, 1, 12, 0, 0});
  ExpectParts(feb28.AddDays(366), {2025, 2, 28, 12, 0, 0});
  ExpectParts(feb28.AddDays(-365), {2023, 2, 28, 12, 0, 0});
  ExpectParts(feb28.AddHours(12), {2024, 2, 29, 0, 0, 0});
  // 721 minutes are 12 hours and 1 minute, so noon on the 28th falls back to 23:59 the day before.
  ExpectParts(feb28.AddMinutes(-721), {2024, 2, 27, 23, 59, 0});
  EXPECT_EQ(feb28.AddSeconds(1.9).Ticks - feb28.Ticks, 19'000'000);
  EXPECT_EQ(feb28.AddDays(0.5), feb28.AddHours(12));
  // This many days spans the whole range, from the first day to the last. The sums below would
  // leave it and are clamped instead.
  EXPECT_EQ(DateTime::FromParts(1, 1, 1).AddDays(3'652'058), DateTime::FromParts(9999, 12, 31));
  EXPECT_EQ(DateTime::FromParts(9999, 12, 31).AddDays(5).Ticks, DateTime::MaxTicks);
  EXPECT_EQ(DateTime::FromParts(1, 1, 2).AddDays(-5).Ticks, 0);
}

TEST(DateTime, DifferencesAndDates) {
  DateTime a = DateTime::FromParts(2024, 5, 6, 13, 14, 15);
  DateTime b = DateTime::FromParts(2024, 5, 4, 1, 14, 15);
  TimeSpan span = a - b;
  // From 01:14:15 on the 4th to 13:14:15 on the 6th is two days and twelve hours. These totals are
  // exact in a double, so plain equality holds.
  EXPECT_EQ(span.TotalHours(), 60.0);
  EXPECT_EQ(span.TotalDays(), 2.5);
  EXPECT_EQ(span.TotalMinutes(), 3600.0);
  EXPECT_EQ(span.TotalSeconds(), 216000.0);
  EXPECT_EQ(b + span, a);
  EXPECT_EQ(TimeSpan::FromSeconds(-1.5).Ticks, -15'000'000);
  EXPECT_LT(b, a);
  ExpectParts(a.Date(), {2024, 5, 6, 0, 0, 0});
  EXPECT_EQ(a.Date().Date(), a.Date());
}

TEST(DateTime, FormatsTheTokens) {
  DateTime time = DateTime::FromParts(2024, 3, 9, 7, 5, 2);
  EXPECT_EQ(time.ToString(), "2024-03-09 07:05:02");
  EXPECT_EQ(time.ToString("yyyy-MM-dd"), "2024-03-09");
  EXPECT_EQ(time.ToString("yyyyMMdd"), "20240309");
  EXPECT_EQ(time.ToString("HH:mm"), "07:05");
  // Characters that are no token, such as the slashes and the T, are copied as they stand; the
  // next case shows the same for a multi-byte character.
  EXPECT_EQ(time.ToString("dd/MM/yyyy THH"), "09/03/2024 T07");
  EXPECT_EQ(time.ToString("年yyyy"), "年2024");
  EXPECT_EQ(DateTime{}.ToString(), "0001-01-01 00:00:00");
}

TEST(DateTime, ParsesExactly) {
  const char* format = "yyyy-MM-dd HH:mm:ss";
  auto parsed = DateTime::ParseExact("2024-02-29 23:59:58", format);
  ASSERT_TRUE(parsed.has_value());
  ExpectParts(*parsed, {2024, 2, 29, 23, 59, 58});
  EXPECT_EQ(DateTime::ParseExact("2026-12-23", "yyyy-MM-dd"), DateTime::FromParts(2026, 12, 23));
  EXPECT_EQ(DateTime::ParseExact("0001-01-01", "yyyy-MM-dd"), DateTime{});
  DateTime time = DateTime::FromParts(1999, 12, 31, 8, 9, 10);
  EXPECT_EQ(DateTime::ParseExact(time.ToString(format), format), time);
}

TEST(DateTime, RejectsTextThatIsNotAnExactValidDate) {
  // Parsing carries nothing over, unlike FromParts: 29 February 2023 fails here instead of
  // becoming 1 March. The signed years have four characters, just as yyyy does, so a check of
  // length alone would let them through.
  const char* bad[] = {
      "2023-02-29", "2100-02-29",  "2024-13-01",  "2024-00-10",
      "2024-04-31", "2024-01-00",  "0000-01-01",  "2024-1-05",
      "2024-01-5",  "2024-01-05 ", " 2024-01-05", "2024-01-05x",
      "2024/01/05", "+024-01-05",  "-024-01-05",  "２０２４-01-05",
      "",           "2024-01",
  };
  for (const char* text : bad) EXPECT_FALSE(DateTime::ParseExact(text, "yyyy-MM-dd")) << text;
  const char* badTimes[] = {"24:00:00", "23:60:00", "23:59:60", "7:05:02", "07:05"};
  for (const char* text : badTimes) EXPECT_FALSE(DateTime::ParseExact(text, "HH:mm:ss")) << text;
}

class ClockTest : public testing::Test {
 protected:
  void TearDown() override { Clock::UseReal(); }
};

TEST_F(ClockTest, VirtualClockIsSetAndAdvancedByGameTime) {
  DateTime start = DateTime::FromParts(2026, 12, 23, 23, 59, 59);
  Clock::SetVirtual(start);
  EXPECT_TRUE(Clock::IsVirtual());
  EXPECT_EQ(Clock::Now(), start);
  EXPECT_EQ(Clock::Now(), start);  // a virtual clock stands still between frames
  // A sixtieth of a second is not a whole number of ticks. Cutting each step to 166,666 would
  // leave the sum 40 ticks short of a second, so the fractions must not get lost between frames.
  for (int frame = 0; frame < 60; ++frame) Clock::Advance(1.0 / 60.0);
  EXPECT_EQ(Clock::Now() - start, TimeSpan{TicksPerSecond});
  EXPECT_EQ(Clock::Now().Day(), 24);
  Clock::Advance(86400 * 2);
  // The sixty frames ended at midnight on the 24th, and two days more give midnight on the 26th.
  EXPECT_EQ(Clock::Now(), DateTime::FromParts(2026, 12, 26));
}

TEST_F(ClockTest, RealClockFollowsTheLocalTimeZone) {
  // Goes virtual first, so that UseReal has something to undo.
  Clock::SetVirtual(DateTime{});
  Clock::UseReal();
  EXPECT_FALSE(Clock::IsVirtual());
  // Taken before Now and cut to whole seconds, so expected can't be later than now unless the
  // system clock is set back. The five seconds below leave room for a slow run.
  std::time_t before = std::time(nullptr);
  DateTime now = Clock::Now();
  Clock::Advance(3600);  // no effect on the real clock
  std::tm local{};
  localtime_r(&before, &local);
  DateTime expected = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                          local.tm_hour, local.tm_min, local.tm_sec);
  EXPECT_GE(now, expected);
  EXPECT_LT(now - expected, TimeSpan::FromSeconds(5));
  EXPECT_LT(Clock::Now() - now, TimeSpan::FromSeconds(5));
}

TEST_F(ClockTest, UnixEpochIsMidnightOfNewYear1970) {
  EXPECT_EQ(Clock::UnixEpochLocal().ToString(), "1970-01-01 00:00:00");
}

}  // namespace
}  // namespace zorvik::engine
