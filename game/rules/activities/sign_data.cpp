/*
 * Keeps two separate records: a seven-day sign-in cycle counted from a stored start day, and a
 * play-time counter with its claimed rewards. Check renews only the cycle and ResetDaily clears
 * only the online part. The day and reward queries change nothing, so Check has to run before them
 * for an expired cycle to be replaced.
 */
#include "game/rules/activities/sign_data.h"

#include <algorithm>

#include "game/rules/common/utils.h"
#include "game/rules/tables/sign_online_reward_tbl.h"
#include "game/rules/tables/table_manager.h"

namespace zorvik {

namespace {
constexpr std::string_view DayFormat = "yyyy-MM-dd";
constexpr int CycleDays = 7;

std::string Today() {
  return engine::Clock::Now().ToString(DayFormat);
}
}  // namespace

void SignData::Init() {
  SetStartTime(engine::Clock::Now());
  SignTimeList.clear();
  OnlineRewardGet.clear();
  OnlineTime = 0;
}

// A difference of 6 days is still the seventh day and keeps the cycle; 7 starts a new one and
// forgets the signed days.
void SignData::Check() {
  auto start = GetStartTime();
  // A start day that cannot be read would leave the cycle stuck; begin a new one instead.
  bool expired = !start || static_cast<int64_t>(Utils::DateDiffDay(engine::Clock::Now().Date(),
                                                                   *start)) >= CycleDays;
  if (!expired) return;
  SetStartTime(engine::Clock::Now());
  SignTimeList.clear();
}

void SignData::ResetDaily() {
  OnlineRewardGet.clear();
  OnlineTime = 0;
}

void SignData::UpdateTime(float deltaTime) {
  OnlineTime += deltaTime;
}

void SignData::SetStartTime(engine::DateTime time) {
  StartTime = time.ToString(DayFormat);
}

std::optional<engine::DateTime> SignData::GetStartTime() const {
  return engine::DateTime::ParseExact(StartTime, DayFormat);
}

int SignData::GetCurDayNum() const {
  auto start = GetStartTime();
  if (!start) return 1;
  auto days = static_cast<int64_t>(Utils::DateDiffDay(engine::Clock::Now().Date(), *start));
  // The upper limit keeps an expired cycle at day 7 until Check renews it; the lower one covers a
  // clock set back before the start day.
  return static_cast<int>(std::clamp<int64_t>(days + 1, 1, CycleDays));
}

// Days are compared as text, so entries of SignTimeList must be written in DayFormat to be found.
bool SignData::Signed() const {
  return std::find(SignTimeList.begin(), SignTimeList.end(), Today()) != SignTimeList.end();
}

bool SignData::IsCanOnline(size_t index) const {
  const auto* table = TableManager::GetTable<SignOnlineRewardTbl>();
  if (!table || index >= table->list.size()) return false;
  int32_t need = table->list[index].min;
  // Only whole minutes count: 299 seconds give 4, which does not meet a need of 5.
  auto minutes = static_cast<int64_t>(OnlineTime / 60);
  // Claims are stored by minute value, not row index, so reordering the table keeps them valid,
  // and rows with equal minutes share one claim.
  return minutes >= need &&
         std::find(OnlineRewardGet.begin(), OnlineRewardGet.end(), need) == OnlineRewardGet.end();
}

bool SignData::IsCanOnline() const {
  const auto* table = TableManager::GetTable<SignOnlineRewardTbl>();
  if (!table) return false;
  for (size_t index = 0; index < table->list.size(); ++index)
    if (IsCanOnline(index)) return true;
  return false;
}

}  // namespace zorvik
