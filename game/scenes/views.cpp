#include "game/scenes/views.h"

#include "game/shell/game_quit_view.h"

namespace zorvik {

ViewCatalog MainSceneViews() {
  ViewCatalog catalog;
  catalog.Register("ui_gamequit", BuildGameQuitView);
  return catalog;
}

}  // namespace zorvik
