/*
 * Builds the quit dialog in code and returns its root. The backdrop is that root and the panel
 * with its texts and buttons hangs below it, so the whole dialog can be shown or removed as one
 * object.
 */
#include "game/features/pages/game_quit_view.h"

#include "engine/application.h"
#include "engine/ui/canvas.h"
#include "game/services/ui/ui_base.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik {

engine::GameObject* BuildGameQuitView(engine::GameObject* parent) {
  using engine::Canvas;
  // The dimmed backdrop covers the screen and catches every touch around the dialog.
  auto* backdrop = WidgetFactory::MakeImage(parent, "ui_gamequit",
                                            {Canvas::ReferenceWidth, Canvas::ReferenceHeight}, {},
                                            {0, 0, 0, 0.6f});
  engine::GameObject* view = backdrop->Owner();
  // The plain base class is enough here, as the dialog keeps no state and its behaviour sits in
  // the two button listeners.
  view->AddComponent<UIBase>();

  engine::GameObject* panel =
      WidgetFactory::MakeImage(view, "Panel", {560, 420}, {}, {1, 0.97f, 0.9f, 1})->Owner();
  WidgetFactory::MakeLabel(panel, "Title", {480, 60}, {0, 150, 0}, "label_gamequit_title", 36);
  WidgetFactory::MakeLabel(panel, "Desc", {480, 140}, {0, 40, 0}, "label_gamequit_desc", 28);
  // Leaving is the strong red button; staying is the quiet grey one.
  auto* sure =
      WidgetFactory::MakeButton(panel, "SureBtn", {220, 84}, {-120, -130, 0}, "label_sure");
  // Relies on MakeButton placing an Image on the button's own object; the result is used without a
  // null check.
  sure->Owner()->GetComponent<engine::Image>()->SetColor({0.93f, 0.27f, 0.2f, 1});
  auto* close =
      WidgetFactory::MakeButton(panel, "CloseBtn", {200, 76}, {120, -130, 0}, "label_close");
  close->Owner()->GetComponent<engine::Image>()->SetColor({0.72f, 0.74f, 0.8f, 1});
  sure->OnClick.AddListener([] { engine::Application::Quit(); });
  close->OnClick.AddListener([] {
    // The manager is looked up at the tap, so the listener keeps no pointer to it or to the view.
    if (auto* ui = UIManager::Instance()) ui->CloseUI();
  });
  return view;
}

}  // namespace zorvik
