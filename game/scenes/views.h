#pragma once

#include "game/services/ui/view_catalog.h"

namespace zorvik {

// Every view of the main scene under its view name. A view not listed here is unknown to the
// view stack, which logs its name when asked to show it.
ViewCatalog MainSceneViews();

}  // namespace zorvik
