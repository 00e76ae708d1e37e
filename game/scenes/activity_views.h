#pragma once

#include "game/services/ui/view_catalog.h"

namespace zorvik {

// The daily activity views: "ui_sign" (seven-day sign-in and today's online rewards) and
// "ui_task" (daily tasks and achievements), "ui_sevengoal" (a new player's seven-day goals),
// "ui_roulette" (the wheel spun a few times each period of the day) and "ui_winPhone" (the
// win-a-phone event).
void RegisterActivityViews(ViewCatalog& catalog);

}  // namespace zorvik
