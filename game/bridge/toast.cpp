/*
 * Hands the text straight on to the tips view.
 */
#include "game/bridge/toast.h"

#include "game/pages/tips_view.h"

namespace zorvik {

void ShowToast(const std::string& text) {
  TipsView::Show(text);
}

}  // namespace zorvik
