/*
 * Ties one cash-out row to its button and passes clicks to the view, which decides what gets
 * selected; the toggle does not switch itself on. BindData has to run first, since a click without
 * a stored row is ignored.
 */
#include "game/features/cashout/with_draw_toggle.h"

#include "game/features/cashout/with_draw_view.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik {

void WithDrawToggle::Awake() {
  engine::Ref<WithDrawToggle> self(this);
  if (Button)
    Button->OnClick.AddListener([self] {
      WithDrawToggle* toggle = self.Get();
      if (!toggle || !toggle->_config) return;
      if (WithDrawView* view = toggle->_view.Get()) view->Switch(*toggle->_config);
    });
}

void WithDrawToggle::BindData(const WithDrawConfig& withDrawItem, WithDrawView& view) {
  Lang = LocalizationManager::Instance();
  _view = engine::Ref<WithDrawView>(&view);
  _config = &withDrawItem;
  if (Amount)
    Amount->SetText(LocalizationManager::GetStringFormatOf("money_rule", {withDrawItem.amount}));
}

}  // namespace zorvik
