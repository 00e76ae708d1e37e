/*
 * Splits comma-separated text into trimmed entries and parses each strictly; ReadNumberList keeps
 * malformed entries without a value, while NumbersOf, built on it, logs and drops them.
 */
#include "game/rules/common/number_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/log.h"

namespace zorvik {

namespace {
std::string_view Trimmed(std::string_view text) {
  // The cast matters: isspace is undefined for negative char values, which UTF-8 bytes can give.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}
}  // namespace

std::vector<NumberListEntry> ReadNumberList(std::string_view text) {
  std::vector<NumberListEntry> entries;
  if (Trimmed(text).empty()) return entries;
  // The <= lets a trailing comma yield a final empty entry: "10," has size 3, so start 3 still
  // runs once, then start 4 ends the loop.
  for (size_t start = 0; start <= text.size();) {
    size_t comma = std::min(text.find(',', start), text.size());
    std::string_view part = Trimmed(text.substr(start, comma - start));
    NumberListEntry& entry = entries.emplace_back(NumberListEntry{std::string(part), {}});
    int32_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first non-digit, so "10x" parses as 10 and only the end check
    // rejects it; a number beyond int32_t sets error.
    if (!part.empty() && error == std::errc{} && end == part.data() + part.size())
      entry.Value = value;
    start = comma + 1;
  }
  return entries;
}

std::vector<int32_t> NumbersOf(std::string_view text, const std::string& what) {
  std::vector<int32_t> numbers;
  for (const NumberListEntry& entry : ReadNumberList(text)) {
    if (entry.Value)
      numbers.push_back(*entry.Value);
    else
      engine::Log::Error(what + " entry \"" + entry.Text + "\" is not a whole number; skipped");
  }
  return numbers;
}

}  // namespace zorvik
