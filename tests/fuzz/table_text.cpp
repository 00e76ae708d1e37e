// A table text, as shipped in content/Config or downloaded in place of a shipped table: mapped
// onto every table class, then read the way the game reads the tables that hold texts of their
// own (withdrawal conditions, chip lists, reward rounds, settings values).
#include "engine/log.h"
#include "fuzz/fuzz_support.h"
#include "game/rules/tables/all_tables.h"
#include "game/rules/tables/config.h"
#include "game/rules/tables/table_manager.h"

using namespace zorvik;

namespace {

void ReadTexts(const std::string& className, const TableBase& table) {
  if (className == WithDrawTbl::ClassName) {
    for (const auto& row : static_cast<const WithDrawTbl&>(table).list) row.TaskDic();
  } else if (className == WinPhoneMiscTbl::ClassName) {
    const auto& misc = static_cast<const WinPhoneMiscTbl&>(table);
    misc.GetSignPhoneChipList();
    misc.GetSignPhoneCount(3);
  } else if (className == WinPhoneTurntableRewardsTbl::ClassName) {
    static_cast<const WinPhoneTurntableRewardsTbl&>(table).GetTurntableRewardsMap();
  } else if (className == WinPhoneNoticeConfigTbl::ClassName) {
    static_cast<const WinPhoneNoticeConfigTbl&>(table).GetNoticeConfigByPro(50);
  } else if (className == OnlineRewardTbl::ClassName) {
    static_cast<const OnlineRewardTbl&>(table).NextReward(1);
  } else if (className == ConfigTbl::ClassName) {
    // A value that is no number of the asked type is refused with FormatError, which the
    // game's readers of settings expect.
    for (const auto& row : static_cast<const ConfigTbl&>(table).list) {
      try {
        Config::Convert<int32_t>(row.value);
      } catch (const FormatError&) {
      }
      try {
        Config::Convert<int64_t>(row.value);
      } catch (const FormatError&) {
      }
      try {
        Config::Convert<float>(row.value);
      } catch (const FormatError&) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetQuiet(true), true);
  (void)quiet;
  std::string text = fuzzing::Text(data, size);
  for (const std::string& className : TableManager::TableClassNames()) {
    auto table = TableManager::MakeTable(className, text);
    if (table) ReadTexts(className, *table);
  }
  return 0;
}
