/*
 * Fills the label once at start, so a later change of the dictionary does not reach it; an object
 * without a label is left alone.
 */
#include "game/services/ui/ui_localize.h"

#include "engine/ui/text.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik {

void UILocalize::Start() {
  if (auto* label = Owner()->GetComponent<engine::Text>())
    label->SetText(LocalizationManager::GetStringOf(LanguageKey));
}

}  // namespace zorvik
