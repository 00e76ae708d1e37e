#pragma once

#include <cstdint>
#include <string>

namespace zorvik {

// What the localised "redRecord_" text of a money source says: the label that names the source
// (in the money records and on the red-pocket pop-up) and the sprite that stands for it.
struct MoneySource {
  std::string Label;
  std::string Icon;
};

MoneySource MoneySourceOf(int32_t type);

}  // namespace zorvik
