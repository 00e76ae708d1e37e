/*
 * Hooks up an item's buttons when it awakes, under the item's own name.
 */
#include "game/shell/ui_item_base.h"

#include "game/shell/ui_manager.h"

namespace zorvik {

void UIItemBase::Awake() {
  UIManager::AddEventButton(Owner(), Owner()->Name());
}

}  // namespace zorvik
