#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

// One entry of a comma-separated list of whole numbers, as a table cell writes it.
struct NumberListEntry {
  std::string Text;              // the entry without the blanks around it
  std::optional<int32_t> Value;  // none when the entry is no whole number
};

// The entries of a list such as "10,8,6" or "10, 8, 6", in order; blanks around an entry are
// allowed. A text of blanks only is an empty list.
std::vector<NumberListEntry> ReadNumberList(std::string_view text);

// The numbers of such a list; an entry that is no whole number is logged under `what` and left
// out.
std::vector<int32_t> NumbersOf(std::string_view text, const std::string& what);

}  // namespace zorvik
