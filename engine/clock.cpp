#include "engine/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace zorvik::engine {

namespace {

constexpr int64_t MinYear = 1;
constexpr int64_t MaxYear = 9999;

int64_t ClampTicks(int64_t ticks) {
  return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks);
}

// Days from 0001-01-01 to the given date; month and day may lie outside their ranges.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year += (month - 1 >= 0 ? (month - 1) / 12 : -((12 - month) / 12));
  month = ((month - 1) % 12 + 12) % 12 + 1;
  // Counting years from March puts the leap day last, so each 400-year era is regular.
  year -= month <= 2;
  int64_t era = (year >= 0 ? year : year - 399) / 400;
  int64_t yearOfEra = year - era * 400;
  int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  constexpr int64_t DaysToYearOne = 306;  // from 0000-03-01 to 0001-01-01
  return era * 146097 + dayOfEra - DaysToYearOne;
}

struct CivilDate {
  int Year;
  int Month;
  int Day;
};

CivilDate CivilFromDays(int64_t days) {
  days += 306;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t dayOfEra = days - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  int64_t year = yearOfEra + era * 400 + (month <= 2);
  return {static_cast<int>(year), month, day};
}

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - (a % b != 0 && ((a < 0) != (b < 0)));
}

int64_t DaysOf(int64_t ticks) {
  return FloorDiv(ticks, TicksPerDay);
}
int64_t TimeOfDay(int64_t ticks) {
  return ticks - DaysOf(ticks) * TicksPerDay;
}

// Whole units are counted exactly; only the fraction is rounded to the nearest tick.
int64_t TicksFrom(double amount, int64_t ticksPerUnit) {
  if (!std::isfinite(amount)) return amount > 0 ? DateTime::MaxTicks : -DateTime::MaxTicks;
  double limit = static_cast<double>(DateTime::MaxTicks) / static_cast<double>(ticksPerUnit);
  if (amount >= limit) return DateTime::MaxTicks;
  if (amount <= -limit) return -DateTime::MaxTicks;
  double whole = std::trunc(amount);
  return static_cast<int64_t>(whole) * ticksPerUnit +
         std::llround((amount - whole) * static_cast<double>(ticksPerUnit));
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
  return sum;
}

void AppendNumber(std::string& out, int value, int digits) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < digits) out.append(digits - text.size(), '0');
  out += text;
}

struct Token {
  std::string_view Text;
  int Digits;
};
constexpr Token Tokens[] = {{"yyyy", 4}, {"MM", 2}, {"dd", 2}, {"HH", 2}, {"mm", 2}, {"ss", 2}};

const Token* TokenAt(std::string_view format, size_t at) {
  for (const Token& token : Tokens)
    if (format.substr(at, token.Text.size()) == token.Text) return &token;
  return nullptr;
}

struct ClockState {
  std::mutex Lock;
  bool Virtual = false;
  DateTime VirtualNow;
  double Remainder = 0;  // sub-tick rest of the frame times, so many small steps add up exactly
};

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
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).Year, 1, 1) + 1);
}

DateTime DateTime::Date() const {
  return DateTime{DaysOf(Ticks) * TicksPerDay};
}

DateTime DateTime::AddTicks(int64_t ticks) const {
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

std::string DateTime::ToString(std::string_view format) const {
  CivilDate date = CivilFromDays(DaysOf(Ticks));
  const int values[] = {date.Year, date.Month, date.Day, Hour(), Minute(), Second()};
  std::string out;
  out.reserve(format.size() + 4);
  for (size_t at = 0; at < format.size();) {
    const Token* token = TokenAt(format, at);
    if (token == nullptr) {
      out.push_back(format[at++]);
      continue;
    }
    AppendNumber(out, values[token - Tokens], token->Digits);
    at += token->Text.size();
  }
  return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
  int values[] = {1, 1, 1, 0, 0, 0};
  size_t read = 0;
  for (size_t at = 0; at < format.size();) {
    const Token* token = TokenAt(format, at);
    if (token == nullptr) {
      if (read >= text.size() || text[read] != format[at]) return std::nullopt;
      ++read;
      ++at;
      continue;
    }
    if (text.size() - read < static_cast<size_t>(token->Digits)) return std::nullopt;
    int value = 0;
    for (int i = 0; i < token->Digits; ++i) {
      char c = text[read++];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    values[token - Tokens] = value;
    at += token->Text.size();
  }
  if (read != text.size()) return std::nullopt;
  auto [year, month, day, hour, minute, second] = values;
  if (!IsValidDate(year, month, day) || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  return FromParts(year, month, day, hour, minute, second);
}

TimeSpan operator-(DateTime a, DateTime b) {
  return TimeSpan{a.Ticks - b.Ticks};
}
DateTime operator+(DateTime a, TimeSpan b) {
  return a.AddTicks(b.Ticks);
}
DateTime operator-(DateTime a, TimeSpan b) {
  return a.AddTicks(-b.Ticks);
}
TimeSpan operator+(TimeSpan a, TimeSpan b) {
  return TimeSpan{SaturatingAdd(a.Ticks, b.Ticks)};
}
TimeSpan operator-(TimeSpan a, TimeSpan b) {
  return TimeSpan{SaturatingAdd(a.Ticks, -b.Ticks)};
}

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
  state.VirtualNow = state.VirtualNow.AddTicks(TicksFrom(whole, 1));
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
