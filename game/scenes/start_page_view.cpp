#include "game/scenes/start_page_view.h"

#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "game/features/startup/start_page.h"
#include "game/scenes/loading_bar.h"
#include "game/services/ui/atlas_manager.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik {

void BuildStartPage() {
  auto* canvas = engine::GameObject::Create("StartCanvas");
  canvas->AddComponent<engine::Canvas>();
  auto* root = WidgetFactory::MakeRect(canvas, "StartPage", canvas->Size);
  // The page wires its buttons when it wakes, so its fields are set while it is hidden.
  root->SetActive(false);
  engine::Image* background = WidgetFactory::MakeImage(root, "Background", {720, 1280});
  if (AtlasManager* atlas = AtlasManager::Instance())
    background->SetSprite(atlas->GetSprite("ui_bg_start"));

  auto* startBtn =
      WidgetFactory::MakeButton(root, "StartBtn", {320, 110}, {0, -450, 0}, "label_start");
  startBtn->Owner()->SetActive(false);

  auto* bar = WidgetFactory::MakeImage(root, "ProgressSlider", {560, 28}, {0, -570, 0},
                                       {0.1f, 0.1f, 0.1f, 0.8f});
  auto* slider = bar->Owner()->AddComponent<engine::Slider>();
  slider->FillRect =
      WidgetFactory::MakeImage(bar->Owner(), "Fill", {560, 28}, {}, {1, 0.8f, 0.2f, 1})->Owner();
  WidgetFactory::MakeLabel(bar->Owner(), "Loading", {300, 40}, {0, 40, 0}, "label_loading", 24);

  auto* tips = WidgetFactory::MakeImage(root, "TipsObj", {600, 360}, {}, {0, 0, 0, 0.85f});
  auto* tipsText = WidgetFactory::MakeLabel(tips->Owner(), "Tips", {540, 200}, {0, 50, 0}, "");
  auto* sureBtn =
      WidgetFactory::MakeButton(tips->Owner(), "SureTipBtn", {220, 80}, {0, -110, 0}, "label_sure");
  tips->Owner()->SetActive(false);

  auto* page = root->AddComponent<StartPage>();
  page->StartBtn = startBtn;
  page->ProgressSlider = slider;
  page->TipsObj = tips->Owner();
  page->Tips = tipsText;
  page->SureTipBtn = sureBtn;
  root->AddComponent<LoadingBar>()->Bar = slider;
  root->SetActive(true);
}

}  // namespace zorvik
