#pragma once

namespace zorvik {

// The start page's objects on a canvas of their own: the start button, the loading bar and the
// message panel with its OK button.
void BuildStartPage();

}  // namespace zorvik
