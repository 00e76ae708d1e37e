/*
 * Reads the withdrawal conditions of a row from two parallel number lists, and finds the next row
 * of the ladder from the ids already taken.
 */
#include "game/rules/tables/withdraw_tbl.h"

#include <algorithm>

#include "engine/log.h"
#include "game/rules/common/number_list.h"

namespace zorvik {

const WithDrawConfig::Conditions& WithDrawConfig::TaskDic() const {
  if (_dic) return *_dic;
  _dic.emplace();
  if (limitType.empty() || limitType == "0") return *_dic;
  auto types = ReadNumberList(limitType);
  auto counts = ReadNumberList(limitCount);
  for (size_t i = 0; i < types.size(); ++i) {
    auto type = types[i].Value;
    auto count = i < counts.size() ? counts[i].Value : std::nullopt;
    if (!type || !count) {
      engine::Log::Error("WithDraw row " + std::to_string(id) + ": condition " +
                         std::to_string(i + 1) + " of limitType \"" + limitType +
                         "\" / limitCount \"" + limitCount +
                         "\" is not a pair of numbers; skipped");
      continue;
    }
    auto same = std::find_if(_dic->begin(), _dic->end(),
                             [&](const auto& condition) { return condition.first == *type; });
    // A repeated type keeps its first position but takes the last count: types 1, 2, 1 with counts
    // 3, 5, 7 give (1, 7), (2, 5).
    if (same != _dic->end())
      same->second = *count;
    else
      _dic->emplace_back(*type, *count);
  }
  return *_dic;
}

const WithDrawConfig* WithDrawTbl::GetDrawItemById(int id) const {
  // The predicate overload returns null for an unknown id, whereas the inherited id lookup throws
  // in this table.
  return GetConfig([id](const WithDrawConfig& row) { return row.id == id; });
}

const WithDrawConfig* WithDrawTbl::FirstValidItem(const std::vector<int32_t>& withDrawList) const {
  if (list.empty()) return nullptr;
  if (withDrawList.empty()) return &list.front();
  // Just the last taken id counts, and the sum is widened so that the largest int32 cannot
  // overflow.
  int64_t next = static_cast<int64_t>(withDrawList.back()) + 1;
  // Relies on the last row having the highest id.
  if (list.back().id < next) return nullptr;
  return GetDrawItemById(static_cast<int>(next));
}

}  // namespace zorvik
