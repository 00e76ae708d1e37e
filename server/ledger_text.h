#pragma once

#include <string>
#include <string_view>

namespace zorvik::server {

// True when `text` holds a character that can break a line or a column of a listing or move a
// terminal's cursor: C0 and C1 control characters, DEL, and the Unicode line and paragraph
// separators. Bytes that are no UTF-8 count as control characters too.
bool HasControlCharacters(std::string_view text);

// `text` as one column of a tab-separated listing that nothing stored can break: a backslash,
// a tab, a line break and every other control character become escapes (\\, \t, \n, \r,
// \xHH for a byte, \uHHHH for a character); anything else is kept.
std::string EscapeListingField(std::string_view text);

}  // namespace zorvik::server
