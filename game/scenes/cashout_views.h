#pragma once

#include "game/services/ui/view_catalog.h"

namespace zorvik {

// The cash-out screens: "ui_withdraw" and the daily benefits "ui_withDrawVideo".
void RegisterCashOutViews(ViewCatalog& catalog);

}  // namespace zorvik
