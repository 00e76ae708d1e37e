/*
 * Splits a localised, comma-separated text into a label and an icon name.
 */
#include "game/features/pages/money_source.h"

#include "game/services/ui/localization_manager.h"

namespace zorvik {

MoneySource MoneySourceOf(int32_t type) {
  std::string text = LocalizationManager::GetStringOf("redRecord_" + std::to_string(type));
  size_t comma = text.find(',');
  // "Sale,coin,5" gives "Sale" and "coin"; without a comma the icon is empty.
  if (comma == std::string::npos) return {text, ""};
  std::string icon = text.substr(comma + 1);
  return {text.substr(0, comma), icon.substr(0, icon.find(','))};
}

}  // namespace zorvik
