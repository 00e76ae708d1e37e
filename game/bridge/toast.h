#pragma once

#include <string>

namespace zorvik {

// The short message the bridge shows over everything (a video on cool-down, a failed video, a
// WeChat binding or withdrawal result). The toast view comes with the pop-ups; until it is in
// the game the text goes to the log as "toast:" followed by the text.
void ShowToast(const std::string& text);

}  // namespace zorvik
