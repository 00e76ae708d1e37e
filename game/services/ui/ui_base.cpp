/*
 * Hooks press reporting onto the buttons found under the view when it awakes.
 */
#include "game/services/ui/ui_base.h"

#include "game/services/ui/ui_manager.h"

namespace zorvik {

void UIBase::Awake() {
  UIManager::AddEventButton(Owner(), Owner()->Name());
}

}  // namespace zorvik
