#include "game/scenes/cashout_views.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/cashout/daily_benefits_item.h"
#include "game/cashout/daily_benefits_view.h"
#include "game/shell/widget_factory.h"

namespace zorvik {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr engine::Color PanelColor{1, 0.96f, 0.88f, 1};
constexpr engine::Color RowColor{1, 0.9f, 0.75f, 1};
constexpr Vec2 ButtonSize{220, 80};

// A full-screen page: a backdrop that catches every touch and a panel named "Panel".
template <class View>
View* MakePage(GameObject* parent, const std::string& name, GameObject*& panel,
               const std::string& titleKey) {
  using engine::Canvas;
  GameObject* view =
      WidgetFactory::MakeImage(parent, name, {Canvas::ReferenceWidth, Canvas::ReferenceHeight}, {},
                               {0, 0, 0, 0.6f})
          ->Owner();
  panel = WidgetFactory::MakeImage(view, "Panel", {680, 1100}, {}, PanelColor)->Owner();
  WidgetFactory::MakeLabel(panel, "Title", {600, 60}, {0, 500, 0}, titleKey, 36);
  return view->AddComponent<View>();
}

engine::Text* MakeText(GameObject* parent, const std::string& name, Vec2 size, Vec3 position,
                       int fontSize = 28) {
  auto* text = WidgetFactory::MakeLabel(parent, name, size, position, "", fontSize);
  text->SetColor(engine::Color::Black());
  return text;
}

engine::Slider* MakeBar(GameObject* parent, const std::string& name, Vec2 size, Vec3 position) {
  auto* bar = WidgetFactory::MakeImage(parent, name, size, position, {0.1f, 0.1f, 0.1f, 0.5f});
  bar->RaycastTarget = false;
  auto* slider = bar->Owner()->AddComponent<engine::Slider>();
  engine::Image* fill =
      WidgetFactory::MakePicture(bar->Owner(), "Fill", size, {}, {1, 0.8f, 0.2f, 1});
  slider->FillRect = fill->Owner();
  return slider;
}

// A vertical list: the scroll area and, under it, the content that holds the entries.
engine::ScrollRect* MakeList(GameObject* panel, const std::string& name,
                             const std::string& contentName, Vec2 size, Vec3 position) {
  GameObject* area =
      WidgetFactory::MakeImage(panel, name, size, position, {0, 0, 0, 0.05f})->Owner();
  auto* scroll = area->AddComponent<engine::ScrollRect>();
  scroll->Content = WidgetFactory::MakeRect(area, contentName, size);
  return scroll;
}

engine::Button* MakeCloseButton(GameObject* panel, const std::string& name) {
  return WidgetFactory::MakeButton(panel, name, {64, 64}, {300, 500, 0}, "label_close");
}

// Entries stack downwards from the top of their list in the order they are made.
Vec3 NextRowPosition(GameObject* content, float rowHeight, float listHeight) {
  float index = content ? static_cast<float>(content->ChildCount() - 1) : 0;
  return {0, listHeight / 2 - rowHeight / 2 - index * rowHeight, 0};
}

constexpr float BenefitRowHeight = 160;
constexpr float BenefitListHeight = 720;

GameObject* BuildDailyBenefitsItem(GameObject* grid) {
  // Built hidden so the entry wires its fields when it is first shown.
  GameObject* row =
      WidgetFactory::MakeImage(grid, "ItemObj", {620, BenefitRowHeight - 10}, {}, RowColor)
          ->Owner();
  row->SetActive(false);
  auto* item = row->AddComponent<DailyBenefitsItem>();
  item->priceText = MakeText(row, "priceText", {200, 50}, {-200, 40, 0}, 32);
  item->showProgressText = MakeText(row, "showProgressText", {400, 40}, {-60, -10, 0}, 22);
  item->progressSlider = MakeBar(row, "progressSlider", {400, 24}, {-60, -50, 0});
  item->withDrawBtn =
      WidgetFactory::MakeButton(row, "withDrawBtn", {160, 70}, {220, 0, 0}, "label_withdraw");
  GameObject* rewarded =
      WidgetFactory::MakeLabel(row, "Rewarded", {160, 70}, {220, 0, 0}, "label_got", 28)->Owner();
  rewarded->SetActive(false);
  item->Rewarded = rewarded;
  row->LocalPosition = NextRowPosition(grid, BenefitRowHeight, BenefitListHeight);
  return row;
}

GameObject* BuildDailyBenefitsView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view =
      MakePage<DailyBenefitsView>(parent, "ui_withDrawVideo", panel, "label_dailybenefit_title");
  view->achieveTiliBtn = WidgetFactory::MakeButton(panel, "achieveTiliBtn", {280, 90},
                                                   {-160, 380, 0}, "label_dailybenefit_energy");
  view->watchAdsBtn = WidgetFactory::MakeButton(panel, "watchAdsBtn", {280, 90}, {160, 380, 0},
                                                "label_dailybenefit_video");
  view->Scroll = MakeList(panel, "Scroll", "Grid", {640, BenefitListHeight}, {0, -60, 0});
  view->Grid = view->Scroll->Content;
  view->ItemObj = BuildDailyBenefitsItem;
  view->closeBtn = MakeCloseButton(panel, "closeBtn");
  return view->Owner();
}
}  // namespace

void RegisterCashOutViews(ViewCatalog& catalog) {
  catalog.Register("ui_withDrawVideo", BuildDailyBenefitsView);
}

}  // namespace zorvik
