/*
 * Hooks up the click reports of a view's buttons when it awakes.
 */
#include "game/shell/ui_base.h"

#include "game/shell/ui_manager.h"

namespace zorvik {

void UIBase::Awake() {
  UIManager::AddEventButton(Owner(), Owner()->Name());
}

}  // namespace zorvik
