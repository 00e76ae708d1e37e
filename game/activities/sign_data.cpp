#include "game/activities/sign_data.h"

#include "game/shell/utils.h"

namespace zorvik {

namespace {
constexpr std::string_view DayFormat = "yyyy-MM-dd";
constexpr int CycleDays = 7;
}  // namespace

void SignData::Init() {
  SetStartTime(engine::Clock::Now());
  SignTimeList.clear();
  OnlineRewardGet.clear();
  OnlineTime = 0;
}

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

void SignData::SetStartTime(engine::DateTime time) {
  StartTime = time.ToString(DayFormat);
}

std::optional<engine::DateTime> SignData::GetStartTime() const {
  return engine::DateTime::ParseExact(StartTime, DayFormat);
}

}  // namespace zorvik
