/*
 * Builds notice lines by drawing a notice text and a robot nickname for each from two tables. The
 * seeds come from the clock's current minute, so calls within the same minute use the same seeds.
 */
#include "game/rules/tables/win_phone_notice_config_tbl.h"

#include "engine/clock.h"
#include "game/rules/common/text_format.h"
#include "game/rules/common/utils.h"
#include "game/rules/tables/table_manager.h"
#include "game/rules/tables/win_phone_robot_config_tbl.h"

namespace zorvik {

// Walks the running sum of prob until it reaches `pro`. With probs 20, 30, 50 a `pro` of 20 gives
// the first row, 21 the second and 51 the third; above 100 it falls back to the first.
const WinPhoneNoticeConfigConfig* WinPhoneNoticeConfigTbl::GetNoticeConfigByPro(int pro) const {
  if (list.empty()) return nullptr;
  int64_t sum = 0;
  for (const auto& row : list) {
    sum += row.prob;
    if (sum >= pro) return &row;
  }
  return &list.front();
}

std::vector<std::string> WinPhoneNoticeConfigTbl::GetWinPhoneNotices() const {
  std::vector<std::string> notices;
  const auto* robots = TableManager::GetTable<WinPhoneRobotConfigTbl>();
  if (list.empty() || !robots || robots->list.empty()) {
    engine::Log::Error("WinPhoneNoticeConfig and WinPhoneRobotConfig need rows for the notices");
    return notices;
  }
  int64_t total = 0;
  for (const auto& row : list) total += row.prob;
  // Month to minute as one number: "03120905" becomes 3120905. The largest, 12312359, fits in 32
  // bits.
  uint32_t stamp = static_cast<uint32_t>(std::stoul(engine::Clock::Now().ToString("MMddHHmm")));
  // The last robot row is never named.
  int64_t robotChoices = static_cast<int64_t>(robots->list.size()) - 1;
  for (int i = 0; i < NoticeCount; ++i) {
    uint32_t seed = stamp + static_cast<uint32_t>(i);
    int pro = static_cast<int>(Utils::SeededDraw(seed, total));
    const auto& robot = robots->list[static_cast<size_t>(Utils::SeededDraw(seed, robotChoices))];
    // Not null here, since an empty list has already returned above.
    const WinPhoneNoticeConfigConfig* notice = GetNoticeConfigByPro(pro);
    notices.push_back(FormatComposite(notice->desc, {Utils::SubNickName(robot.nickName)}));
  }
  return notices;
}

}  // namespace zorvik
