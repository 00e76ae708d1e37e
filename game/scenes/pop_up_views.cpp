#include "game/scenes/pop_up_views.h"

#include <string>

#include "engine/ui/canvas.h"
#include "game/pages/ad_reward_view.h"
#include "game/pages/boss_get_money_view.h"
#include "game/pages/get_free_energy_view.h"
#include "game/pages/get_money_view.h"
#include "game/pages/reward_view.h"
#include "game/pages/tips_page.h"
#include "game/shell/widget_factory.h"

namespace zorvik {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr engine::Color PanelColor{1, 0.96f, 0.88f, 1};
constexpr Vec2 ButtonSize{220, 80};

// The dimmed backdrop covers the screen and catches every touch around the panel.
template <class View>
View* MakeView(GameObject* parent, const std::string& name, GameObject*& panel,
               const std::string& titleKey = "") {
  using engine::Canvas;
  GameObject* view =
      WidgetFactory::MakeImage(parent, name, {Canvas::ReferenceWidth, Canvas::ReferenceHeight}, {},
                               {0, 0, 0, 0.6f})
          ->Owner();
  panel = WidgetFactory::MakeImage(view, "Panel", {580, 560}, {}, PanelColor)->Owner();
  if (!titleKey.empty())
    WidgetFactory::MakeLabel(panel, "Title", {500, 60}, {0, 220, 0}, titleKey, 36);
  return view->AddComponent<View>();
}

engine::Text* MakeText(GameObject* panel, const std::string& name, Vec3 position,
                       int fontSize = 30) {
  auto* text = WidgetFactory::MakeLabel(panel, name, {500, 60}, position, "", fontSize);
  text->SetColor(engine::Color::Black());
  return text;
}

engine::Image* MakeIcon(GameObject* panel, Vec3 position) {
  engine::Image* icon = WidgetFactory::MakeImage(panel, "ItemIcon", {120, 120}, position);
  icon->RaycastTarget = false;
  return icon;
}

engine::Button* MakeCloseButton(GameObject* panel, const std::string& name = "CloseBtn") {
  return WidgetFactory::MakeButton(panel, name, {64, 64}, {250, 240, 0}, "label_close");
}

GameObject* BuildRewardView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeView<RewardView>(parent, "ui_reward", panel);
  view->ItemIcon = MakeIcon(panel, {0, 90, 0});
  view->Num = MakeText(panel, "Num", {0, -10, 0}, 40);
  view->Des = MakeText(panel, "Des", {0, -80, 0});
  view->SureButton =
      WidgetFactory::MakeButton(panel, "SureButton", ButtonSize, {0, -190, 0}, "label_sure");
  view->CloseBtn = MakeCloseButton(panel);
  return view->Owner();
}

GameObject* BuildAdRewardView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeView<AdRewardView>(parent, "ui_adreward", panel);
  view->ItemIcon = MakeIcon(panel, {0, 90, 0});
  view->Num = MakeText(panel, "Num", {0, -10, 0}, 40);
  view->Des = MakeText(panel, "Des", {0, -80, 0});
  view->AdSureButton =
      WidgetFactory::MakeButton(panel, "AdSureButton", ButtonSize, {0, -190, 0}, "label_get_video");
  view->CloseBtn = MakeCloseButton(panel);
  return view->Owner();
}

GameObject* BuildGetFreeEnergyView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeView<GetFreeEnergyView>(parent, "ui_getFreeEnergy", panel);
  view->Count = MakeText(panel, "Count", {0, 60, 0}, 44);
  view->Des = MakeText(panel, "Des", {0, -40, 0});
  view->SureBtn =
      WidgetFactory::MakeButton(panel, "SureBtn", ButtonSize, {0, -190, 0}, "label_get_video");
  view->CloseBtn = MakeCloseButton(panel);
  return view->Owner();
}

GameObject* BuildTipsPage(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeView<TipsPage>(parent, "ui_tipsView", panel, "label_tips_title");
  view->DesLabel = MakeText(panel, "DesLabel", {0, 30, 0});
  view->SureBtn =
      WidgetFactory::MakeButton(panel, "SureBtn", ButtonSize, {0, -190, 0}, "label_sure");
  view->CloseBtn = MakeCloseButton(panel);
  return view->Owner();
}

GameObject* BuildGetMoneyView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeView<GetMoneyView>(parent, "ui_getmoney", panel);
  engine::Image* icon = MakeIcon(panel, {0, 120, 0});
  icon->Owner()->SetName("MoneyIcon");
  view->MoneyIcon = icon;
  view->MoneyCount = MakeText(panel, "MoneyCount", {0, 20, 0}, 48);
  view->GetBtn = WidgetFactory::MakeButton(panel, "GetBtn", ButtonSize, {0, -130, 0}, "label_get");
  view->AdGetBtn =
      WidgetFactory::MakeButton(panel, "AdGetBtn", ButtonSize, {0, -130, 0}, "label_get_video");
  view->AdDoubleGetBtn = WidgetFactory::MakeButton(panel, "AdDoubleGetBtn", {300, 80}, {0, -130, 0},
                                                   "label_get_double");
  view->AdDoubleGetCount =
      MakeText(view->AdDoubleGetBtn->Owner(), "AdDoubleGetCount", {0, 60, 0}, 26);
  view->SmallGetBtn =
      WidgetFactory::MakeButton(panel, "SmallGetBtn", {180, 50}, {0, -230, 0}, "label_get");
  view->CloseBtn = MakeCloseButton(panel);
  return view->Owner();
}

GameObject* BuildBossGetMoneyView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeView<BossGetMoneyView>(parent, "ui_getbossmoney", panel);
  MakeIcon(panel, {0, 90, 0});
  view->GetMoneyButton = WidgetFactory::MakeButton(panel, "GetMoneyButton", ButtonSize,
                                                   {0, -150, 0}, "label_get_video");
  view->CloseButton = MakeCloseButton(panel, "CloseButton");
  return view->Owner();
}
}  // namespace

void RegisterPopUpViews(ViewCatalog& catalog) {
  catalog.Register("ui_reward", BuildRewardView);
  catalog.Register("ui_adreward", BuildAdRewardView);
  catalog.Register("ui_getFreeEnergy", BuildGetFreeEnergyView);
  catalog.Register("ui_tipsView", BuildTipsPage);
  catalog.Register("ui_getmoney", BuildGetMoneyView);
  catalog.Register("ui_getbossmoney", BuildBossGetMoneyView);
}

}  // namespace zorvik
