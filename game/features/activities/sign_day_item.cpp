/*
 * Fills one day cell of the sign-in, greyed and checked if the day's date is among the recorded
 * ones.
 */
#include "game/features/activities/sign_day_item.h"

#include <algorithm>
#include <string>

#include "game/rules/records/player_data.h"
#include "game/rules/tables/sign_tbl.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/view_parts.h"

namespace zorvik {

void SignDayItem::BindValue(const SignConfig& config, const PlayerData& player, int day) {
  const SignData& sign = player.SignData;
  SetShown(SelectBg, false);
  if (DayNum) DayNum->SetText(std::to_string(day));
  if (DayReward) DayReward->SetText(std::to_string(config.rewardCount));

  bool signed_ = false;
  if (auto start = sign.GetStartTime()) {
    // Day 1 adds nothing to the start and day 3 adds two days. Dates are compared as text, so the
    // format must equal the one SignView records.
    std::string date = start->AddDays(day - 1).ToString("yyyy-MM-dd");
    signed_ = std::find(sign.SignTimeList.begin(), sign.SignTimeList.end(), date) !=
              sign.SignTimeList.end();
  }
  AtlasManager* atlas = AtlasManager::Instance();
  if (signed_) {
    SetShown(Gou, true);
    if (atlas) {
      atlas->SetImageGray(Bg.Get());
      atlas->SetImageGray(Icon.Get());
    }
    return;
  }
  // A cell can be bound again, so the grey of an earlier bind has to be undone.
  if (atlas) {
    atlas->SetImageNormal(Bg.Get());
    atlas->SetImageNormal(Icon.Get());
  }
  SetShown(Gou, false);
  SetShown(SelectBg, sign.GetCurDayNum() == day);
}

}  // namespace zorvik
