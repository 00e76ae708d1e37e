#pragma once

#include <string>

namespace zorvik {

// The short message the bridge shows over everything (a video on cool-down, a failed video, a
// WeChat binding or withdrawal result): the toast, whose text also goes to the log as "toast:"
// followed by the text.
void ShowToast(const std::string& text);

}  // namespace zorvik
