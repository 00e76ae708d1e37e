#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

// A problem at a byte of a table or text file, in one line:
// "FILE:LINE:COLUMN: WHAT: EXCERPT", the line and column counted from 1 (the column in
// characters), the excerpt the part of that line around the column, never the whole file.
std::string ProblemAt(const std::filesystem::path& file, std::string_view text, size_t offset,
                      const std::string& what);

// Where the row `row` (from 0) of a JSON array of rows starts; none when there is no such row
// or the text is no array.
std::optional<size_t> RowOffset(std::string_view text, size_t row);

// Where a member named `name` starts in the row that starts at `rowOffset`; the row's own start
// when it has none.
size_t MemberOffset(std::string_view text, size_t rowOffset, const std::string& name);

// Where the value of a `key=value` line starts in a text (spaces around the key allowed); none
// when no line holds the key.
std::optional<size_t> ValueOffset(std::string_view text, const std::string& key);

}  // namespace zorvik
