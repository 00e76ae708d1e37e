/*
 * Turns places in raw table and settings text into byte offsets, and a byte offset into a one-line
 * message with line, column and excerpt. RowOffset walks a JSON array by skipping whole values,
 * MemberOffset then narrows a row's offset to one member, and ValueOffset does the same job for
 * key=value lines; ProblemAt takes any such offset. The scan tracks just strings and bracket
 * depth, so it needs no successful parse and also works on malformed text.
 */
#include "game/rules/tables/text_place.h"

#include <algorithm>
#include <vector>

#include "engine/utf8.h"

namespace zorvik {

namespace {

constexpr size_t kExcerptCharacters = 60;

// The byte offsets of the characters of `line` (a bad byte counts as one character).
std::vector<size_t> CharacterStarts(std::string_view line) {
  std::vector<size_t> starts;
  for (size_t at = 0; at < line.size();) {
    starts.push_back(at);
    size_t length = engine::Utf8SequenceLength(line.data() + at, line.data() + line.size());
    // A step of at least one byte keeps the loop moving if the decoder reports a length of 0.
    at += std::max<size_t>(length, 1);
  }
  return starts;
}

// Skips whitespace, then a string or any value up to the next ',' ']' '}' at its own depth.
size_t SkipValue(std::string_view text, size_t at) {
  int depth = 0;
  bool inString = false;
  for (; at < text.size(); ++at) {
    char c = text[at];
    if (inString) {
      // The character after a backslash is passed over unread, so an escaped quote does not end
      // the string.
      if (c == '\\')
        ++at;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{')
      ++depth;
    else if (c == ']' || c == '}') {
      // A closing bracket at depth 0 belongs to the enclosing array or row, so the value ends
      // before it. From the start of {"a":[1,2]},{ the depth runs 1, 2, 1, 0 and the result is 11,
      // the comma between the rows.
      if (depth == 0) return at;
      --depth;
    } else if (c == ',' && depth == 0) {
      return at;
    }
  }
  return at;
}

size_t SkipSpace(std::string_view text, size_t at) {
  while (at < text.size() &&
         (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
    ++at;
  return at;
}

}  // namespace

std::string ProblemAt(const std::filesystem::path& file, std::string_view text, size_t offset,
                      const std::string& what) {
  offset = std::min(offset, text.size());
  // Searching from offset - 1 keeps an offset that sits on a newline in the line it ends; offset 0
  // is handled apart because the subtraction would wrap.
  size_t newline = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
  size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
  size_t lineEnd = text.find('\n', offset);
  if (lineEnd == std::string_view::npos) lineEnd = text.size();
  std::string_view line = text.substr(lineStart, lineEnd - lineStart);
  if (line.ends_with('\r')) line.remove_suffix(1);
  size_t lineNumber =
      1 + static_cast<size_t>(std::count(text.begin(), text.begin() + lineStart, '\n'));

  std::vector<size_t> starts = CharacterStarts(line);
  size_t column = static_cast<size_t>(
      std::lower_bound(starts.begin(), starts.end(), offset - lineStart) - starts.begin());
  // The excerpt: at most kExcerptCharacters of the line, the column a third of the way in.
  size_t first = column > kExcerptCharacters / 3 ? column - kExcerptCharacters / 3 : 0;
  // A zero-based column of 50 in a 200-character line shows characters 30 to 89; a column of 10
  // shows 0 to 59.
  size_t last = std::min(starts.size(), first + kExcerptCharacters);
  std::string excerpt;
  if (first < last) {
    // Character indexes go back to byte offsets here, so the cut never splits a multi-byte
    // character.
    size_t from = starts[first], to = last < starts.size() ? starts[last] : line.size();
    excerpt = std::string(line.substr(from, to - from));
  }
  size_t trimmed = excerpt.find_first_not_of(" \t");
  excerpt = trimmed == std::string::npos ? "" : excerpt.substr(trimmed);
  if (first > 0 && !excerpt.empty()) excerpt = "..." + excerpt;
  if (last < starts.size()) excerpt += "...";
  std::string problem = file.string() + ":" + std::to_string(lineNumber) + ":" +
                        std::to_string(column + 1) + ": " + what;
  return excerpt.empty() ? problem : problem + ": " + excerpt;
}

std::optional<size_t> RowOffset(std::string_view text, size_t row) {
  size_t at = SkipSpace(text, text.starts_with("\xEF\xBB\xBF") ? 3 : 0);
  if (at >= text.size() || text[at] != '[') return std::nullopt;
  at = SkipSpace(text, at + 1);
  for (size_t index = 0; at < text.size() && text[at] != ']'; ++index) {
    if (index == row) return at;
    at = SkipValue(text, at);
    // Without a comma there is no further row: in [1,2], row 2 stops at the bracket and gives
    // none.
    if (at >= text.size() || text[at] != ',') return std::nullopt;
    at = SkipSpace(text, at + 1);
  }
  return std::nullopt;
}

size_t MemberOffset(std::string_view text, size_t rowOffset, const std::string& name) {
  size_t end = SkipValue(text, rowOffset);
  // Cutting the text at the row's end but not at its start keeps the found position relative to
  // the whole text.
  size_t found = text.substr(0, end).find("\"" + name + "\"", rowOffset);
  return found == std::string_view::npos ? rowOffset : found;
}

std::optional<size_t> ValueOffset(std::string_view text, const std::string& key) {
  for (size_t at = 0; at < text.size();) {
    size_t next = text.find('\n', at);
    std::string_view line = text.substr(at, next == std::string_view::npos ? next : next - at);
    size_t start = line.find_first_not_of(" \t");
    if (start != std::string_view::npos && line.substr(start).starts_with(key)) {
      size_t equals = line.find_first_not_of(" \t", start + key.size());
      // The equals sign must follow the key, so looking for "id" passes over a line such as
      // idle=3.
      if (equals != std::string_view::npos && line[equals] == '=') {
        size_t value = line.find_first_not_of(" \t", equals + 1);
        return at + (value == std::string_view::npos ? equals + 1 : value);
      }
    }
    if (next == std::string_view::npos) break;
    at = next + 1;
  }
  return std::nullopt;
}

}  // namespace zorvik
