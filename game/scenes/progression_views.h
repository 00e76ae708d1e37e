#pragma once

#include "game/services/ui/view_catalog.h"

namespace zorvik {

// The progression views: "ui_levelupreward" (rewards of the player levels), "ui_pig" (the
// piggy bank), "ui_bonus" (the dividend pool), "ui_handbook" (every hero) and "ui_usercenter".
void RegisterProgressionViews(ViewCatalog& catalog);

}  // namespace zorvik
