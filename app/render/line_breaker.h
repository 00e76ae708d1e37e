#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik::app {

// Breaks a text into lines no wider than `width` by the rules of Chinese typesetting: a line
// may break between any two Chinese characters but not inside a Latin word or number; no line
// starts with closing punctuation ("。", "，", "）", ...) or ends with opening punctuation or a
// list number ("1."); and the last line is not left with a lone word where breaking one
// character earlier avoids it. Line breaks in the text are kept. `measure` gives the width of
// a piece of text.
std::vector<std::string> BreakLines(std::string_view text, int width,
                                    const std::function<int(const std::string&)>& measure);

}  // namespace zorvik::app
