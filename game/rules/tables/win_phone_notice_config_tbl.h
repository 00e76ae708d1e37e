#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json.h"
#include "game/rules/tables/table_class.h"

namespace zorvik {

struct WinPhoneNoticeConfigConfig {
  static constexpr const char* ClassName = "WinPhoneNoticeConfigConfig";
  int32_t id = 0;
  std::string desc;
  int32_t prob = 0;
  ZORVIK_FIELDS(id, desc, prob)
};

class WinPhoneNoticeConfigTbl : public TableClass<WinPhoneNoticeConfigConfig> {
 public:
  static constexpr const char* ClassName = "WinPhoneNoticeConfigTbl";
  static constexpr int NoticeCount = 17;

  // The first row whose running sum of `prob` reaches `pro`; the first row when none does.
  const WinPhoneNoticeConfigConfig* GetNoticeConfigByPro(int pro) const;
  // The marquee lines: win notices naming robot players, the same throughout a minute.
  std::vector<std::string> GetWinPhoneNotices() const;
};

}  // namespace zorvik
