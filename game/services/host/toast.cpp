/*
 * Shows a short message by handing it to TipsView.
 */
#include "game/services/host/toast.h"

#include "game/services/ui/tips_view.h"

namespace zorvik {

void ShowToast(const std::string& text) {
  TipsView::Show(text);
}

}  // namespace zorvik
