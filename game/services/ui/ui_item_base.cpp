/*
 * Hooks press reporting onto the buttons found under the entry when it awakes.
 */
#include "game/services/ui/ui_item_base.h"

#include "game/services/ui/ui_manager.h"

namespace zorvik {

void UIItemBase::Awake() {
  UIManager::AddEventButton(Owner(), Owner()->Name());
}

}  // namespace zorvik
