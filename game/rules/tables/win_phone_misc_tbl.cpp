/*
 * Answers from the table's first row whether the win-a-phone event is running and how many chips
 * the sign-ins pay. The chip list is parsed once, on first use, and kept in the table, so later
 * edits to the rows do not reach it.
 */
#include "game/rules/tables/win_phone_misc_tbl.h"

#include <string_view>

#include "engine/clock.h"
#include "engine/log.h"
#include "game/rules/common/number_list.h"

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
  // Both bounds are exclusive: at the exact start or end moment the event is closed.
  return *start < now && now < *end;
}

const std::vector<int>& WinPhoneMiscTbl::GetSignPhoneChipList() const {
  if (_signPhoneChipList) return *_signPhoneChipList;
  // Filled in before the settings are read, so an empty table also caches its empty result.
  _signPhoneChipList.emplace();
  if (const WinPhoneMiscConfig* settings = Settings())
    for (int32_t chips : NumbersOf(settings->signPhoneChipStr, "WinPhoneMisc: signPhoneChipStr"))
      _signPhoneChipList->push_back(chips);
  return *_signPhoneChipList;
}

int WinPhoneMiscTbl::GetSignPhoneCount(int hasSignCount) const {
  const auto& chips = GetSignPhoneChipList();
  int sum = 0;
  // The signed comparison makes a negative count pay 0. With chips 5, 3, 2, a count of 2 gives 8
  // and a count of 9 gives 10.
  for (size_t i = 0; i < chips.size() && static_cast<int64_t>(i) < hasSignCount; ++i)
    sum += chips[i];
  return sum;
}

}  // namespace zorvik
