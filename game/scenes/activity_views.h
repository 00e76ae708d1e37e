#pragma once

#include "game/shell/view_catalog.h"

namespace zorvik {

// The daily activity views: "ui_sign" (seven-day sign-in and today's online rewards) and
// "ui_task" (daily tasks and achievements).
void RegisterActivityViews(ViewCatalog& catalog);

}  // namespace zorvik
