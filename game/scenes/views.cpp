#include "game/scenes/views.h"

#include "game/features/pages/game_quit_view.h"
#include "game/scenes/activity_views.h"
#include "game/scenes/cashout_views.h"
#include "game/scenes/pop_up_views.h"
#include "game/scenes/progression_views.h"

namespace zorvik {

ViewCatalog MainSceneViews() {
  ViewCatalog catalog;
  catalog.Register("ui_gamequit", BuildGameQuitView);
  RegisterPopUpViews(catalog);
  RegisterActivityViews(catalog);
  RegisterCashOutViews(catalog);
  RegisterProgressionViews(catalog);
  return catalog;
}

}  // namespace zorvik
