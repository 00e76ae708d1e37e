/*
 * Fills one line of the money record list from a saved record, choosing the text format of the
 * amount by the record's type.
 */
#include "game/features/cashout/red_record_item.h"

#include <string>

#include "game/features/pages/money_source.h"
#include "game/rules/records/e_get_money_type.h"
#include "game/services/ui/localization_manager.h"

namespace zorvik {

namespace {
// Cash-outs are recorded in yuan, money paid to the player in money units.
bool InYuan(int type) {
  // A cash-out type left out of this list would be shown with the money-unit text instead of the
  // yuan one.
  return type == static_cast<int>(EGetMoneyType::WithDraw) ||
         type == static_cast<int>(EGetMoneyType::WithDrawNewPlayer) ||
         type == static_cast<int>(EGetMoneyType::DailyBenifit);
}
}  // namespace

void RedRecordItem::BindValue(const RedPocketRecord& record) {
  if (Money)
    Money->SetText(LocalizationManager::GetStringFormatOf(
        InYuan(record.RedPocketType) ? "money_rule" : "qrmb_10", {record.Rmb}));
  if (Time) Time->SetText(record.Time);
  if (Type) Type->SetText(MoneySourceOf(record.RedPocketType).Label);
}

}  // namespace zorvik
