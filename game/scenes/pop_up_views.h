#pragma once

#include "game/services/ui/view_catalog.h"

namespace zorvik {

// The reward, tip and red-pocket pop-ups: "ui_reward", "ui_adreward", "ui_getFreeEnergy",
// "ui_tipsView", "ui_getmoney" and "ui_getbossmoney".
void RegisterPopUpViews(ViewCatalog& catalog);

}  // namespace zorvik
