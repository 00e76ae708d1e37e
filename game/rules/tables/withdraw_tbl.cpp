/*
 * Turns a withdrawal row's two comma-separated texts into condition pairs and finds the next row
 * for a player. TaskDic splits both texts, parses them piece by piece and keeps the result in the
 * row, so later calls skip the work. FirstValidItem goes by the last id taken and leaves the
 * lookup to GetDrawItemById.
 */
#include "game/rules/tables/withdraw_tbl.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/log.h"

namespace zorvik {

namespace {

// Empty pieces are kept, so "1,,3" gives three parts and positions in the two lists stay aligned.
std::vector<std::string_view> SplitAtComma(std::string_view text) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

std::optional<int> ParseInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  // from_chars stops at the first bad character, so the end check is what rejects "2x"; a number
  // too large for int fails through the error code.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

const WithDrawConfig::Conditions& WithDrawConfig::TaskDic() const {
  if (_dic) return *_dic;
  _dic.emplace();
  if (limitType.empty() || limitType == "0") return *_dic;
  auto types = SplitAtComma(limitType);
  auto counts = SplitAtComma(limitCount);
  for (size_t i = 0; i < types.size(); ++i) {
    auto type = ParseInt(types[i]);
    auto count = i < counts.size() ? ParseInt(counts[i]) : std::nullopt;
    if (!type || !count) {
      engine::Log::Error("WithDraw row " + std::to_string(id) + ": condition " +
                         std::to_string(i + 1) + " of limitType \"" + limitType +
                         "\" / limitCount \"" + limitCount +
                         "\" is not a pair of numbers; skipped");
      continue;
    }
    // A repeated type keeps its first place but takes the later count: types "2,3,2" with counts
    // "5,10,8" give (2,8), (3,10).
    auto same = std::find_if(_dic->begin(), _dic->end(),
                             [&](const auto& condition) { return condition.first == *type; });
    if (same != _dic->end())
      same->second = *count;
    else
      _dic->emplace_back(*type, *count);
  }
  return *_dic;
}

const WithDrawConfig* WithDrawTbl::GetDrawItemById(int id) const {
  return GetConfig([id](const WithDrawConfig& row) { return row.id == id; });
}

const WithDrawConfig* WithDrawTbl::FirstValidItem(const std::vector<int32_t>& withDrawList) const {
  if (list.empty()) return nullptr;
  if (withDrawList.empty()) return &list.front();
  // Widened to 64 bits so that adding 1 to the largest id cannot overflow; the check below keeps
  // the cast back in range.
  int64_t next = static_cast<int64_t>(withDrawList.back()) + 1;
  if (list.back().id < next) return nullptr;
  return GetDrawItemById(static_cast<int>(next));
}

}  // namespace zorvik
