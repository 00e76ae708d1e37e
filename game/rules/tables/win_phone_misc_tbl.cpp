/*
 * Answers whether the event is open and how many phone chips the sign-ins pay, all from the first
 * row of the table. The chip amounts are parsed from a comma-separated string on first use and
 * cached in the table object, so a table replaced by a refresh starts with an empty cache. A const
 * method fills that cache without a lock, so the first call must not overlap another.
 */
#include "game/rules/tables/win_phone_misc_tbl.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/clock.h"
#include "engine/log.h"

namespace zorvik {

namespace {
constexpr std::string_view MomentFormat = "yyyy-MM-dd HH:mm:ss";
}

const WinPhoneMiscConfig* WinPhoneMiscTbl::Settings() const {
  if (list.empty()) {
    engine::Log::Error("WinPhoneMisc has no rows: the win-a-phone event has no settings");
    return nullptr;
  }
  return &list.front();
}

bool WinPhoneMiscTbl::IsOpen() const {
  const WinPhoneMiscConfig* settings = Settings();
  if (!settings || !settings->openFunction) return false;
  auto start = engine::DateTime::ParseExact(settings->startTime, MomentFormat);
  auto end = engine::DateTime::ParseExact(settings->endTime, MomentFormat);
  if (!start || !end) {
    engine::Log::Error("WinPhoneMisc: startTime \"" + settings->startTime + "\" or endTime \"" +
                       settings->endTime + "\" is not a yyyy-MM-dd HH:mm:ss time; event closed");
    return false;
  }
  auto now = engine::Clock::Now();
  // Both bounds are exclusive: at exactly startTime or endTime the event is closed.
  return *start < now && now < *end;
}

const std::vector<int>& WinPhoneMiscTbl::GetSignPhoneChipList() const {
  if (_signPhoneChipList) return *_signPhoneChipList;
  // Stored before anything can fail, so missing settings are cached as an empty list and logged
  // here only once.
  _signPhoneChipList.emplace();
  const WinPhoneMiscConfig* settings = Settings();
  if (!settings || settings->signPhoneChipStr.empty()) return *_signPhoneChipList;
  std::string_view text = settings->signPhoneChipStr;
  // The <= also visits an empty last entry: "5,3," yields 5, then 3, then an empty part at
  // position 4, which is logged and skipped.
  for (size_t start = 0; start <= text.size();) {
    size_t comma = std::min(text.find(',', start), text.size());
    std::string_view part = text.substr(start, comma - start);
    int chips = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), chips);
    // The whole part must be consumed, so "5x" and " 5" are both rejected. A skipped entry leaves
    // no gap: "5,x,7" becomes 5, 7.
    if (error == std::errc{} && end == part.data() + part.size())
      _signPhoneChipList->push_back(chips);
    else
      engine::Log::Error("WinPhoneMisc: signPhoneChipStr entry \"" + std::string(part) +
                         "\" is not a whole number; skipped");
    start = comma + 1;
  }
  return *_signPhoneChipList;
}

int WinPhoneMiscTbl::GetSignPhoneCount(int hasSignCount) const {
  const auto& chips = GetSignPhoneChipList();
  int sum = 0;
  // Compared as signed 64-bit, so a negative count adds nothing instead of turning into a huge
  // unsigned one. With chips 5, 3, 8 a count of 2 gives 8, and a count of 10 gives all 16.
  for (size_t i = 0; i < chips.size() && static_cast<int64_t>(i) < hasSignCount; ++i)
    sum += chips[i];
  return sum;
}

}  // namespace zorvik
