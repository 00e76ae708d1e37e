#include "game/scenes/pop_up_views.h"
#include "game/scenes/view_layout.h"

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

constexpr Vec2 PopUpPanelSize{580, 560};
constexpr Vec2 ButtonSize{220, 80};

engine::Image* MakeIcon(GameObject* panel, Vec3 position) {
  engine::Image* icon = WidgetFactory::MakeImage(panel, "ItemIcon", {120, 120}, position);
  icon->RaycastTarget = false;
  return icon;
}

GameObject* BuildRewardView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<RewardView>(parent, "ui_reward", PopUpPanelSize, panel);
  view->ItemIcon = MakeIcon(panel, {0, 90, 0});
  view->Num = MakePanelText(panel, "Num", {500, 60}, {0, -10, 0}, 40);
  view->Des = MakePanelText(panel, "Des", {500, 60}, {0, -80, 0}, 30);
  view->SureButton =
      WidgetFactory::MakeButton(panel, "SureButton", ButtonSize, {0, -190, 0}, "label_sure");
  view->CloseBtn = MakeCloseButton(panel, PopUpPanelSize);
  return view->Owner();
}

GameObject* BuildAdRewardView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<AdRewardView>(parent, "ui_adreward", PopUpPanelSize, panel);
  view->ItemIcon = MakeIcon(panel, {0, 90, 0});
  view->Num = MakePanelText(panel, "Num", {500, 60}, {0, -10, 0}, 40);
  view->Des = MakePanelText(panel, "Des", {500, 60}, {0, -80, 0}, 30);
  view->AdSureButton =
      WidgetFactory::MakeButton(panel, "AdSureButton", ButtonSize, {0, -190, 0}, "label_get_video");
  view->CloseBtn = MakeCloseButton(panel, PopUpPanelSize);
  return view->Owner();
}

GameObject* BuildGetFreeEnergyView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<GetFreeEnergyView>(parent, "ui_getFreeEnergy", PopUpPanelSize, panel);
  view->Count = MakePanelText(panel, "Count", {500, 60}, {0, 60, 0}, 44);
  view->Des = MakePanelText(panel, "Des", {500, 60}, {0, -40, 0}, 30);
  view->SureBtn =
      WidgetFactory::MakeButton(panel, "SureBtn", ButtonSize, {0, -190, 0}, "label_get_video");
  view->CloseBtn = MakeCloseButton(panel, PopUpPanelSize);
  return view->Owner();
}

GameObject* BuildTipsPage(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view =
      MakeViewPage<TipsPage>(parent, "ui_tipsView", PopUpPanelSize, panel, "label_tips_title");
  view->DesLabel = MakePanelText(panel, "DesLabel", {500, 60}, {0, 30, 0}, 30);
  view->SureBtn =
      WidgetFactory::MakeButton(panel, "SureBtn", ButtonSize, {0, -190, 0}, "label_sure");
  view->CloseBtn = MakeCloseButton(panel, PopUpPanelSize);
  return view->Owner();
}

GameObject* BuildGetMoneyView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<GetMoneyView>(parent, "ui_getmoney", PopUpPanelSize, panel);
  engine::Image* icon = MakeIcon(panel, {0, 120, 0});
  icon->Owner()->SetName("MoneyIcon");
  view->MoneyIcon = icon;
  view->MoneyCount = MakePanelText(panel, "MoneyCount", {500, 60}, {0, 20, 0}, 48);
  view->GetBtn = WidgetFactory::MakeButton(panel, "GetBtn", ButtonSize, {0, -130, 0}, "label_get");
  view->AdGetBtn =
      WidgetFactory::MakeButton(panel, "AdGetBtn", ButtonSize, {0, -130, 0}, "label_get_video");
  view->AdDoubleGetBtn = WidgetFactory::MakeButton(panel, "AdDoubleGetBtn", {300, 80}, {0, -130, 0},
                                                   "label_get_double");
  view->AdDoubleGetCount =
      MakePanelText(view->AdDoubleGetBtn->Owner(), "AdDoubleGetCount", {500, 60}, {0, 60, 0}, 26);
  view->SmallGetBtn =
      WidgetFactory::MakeButton(panel, "SmallGetBtn", {180, 50}, {0, -230, 0}, "label_get");
  view->CloseBtn = MakeCloseButton(panel, PopUpPanelSize);
  return view->Owner();
}

GameObject* BuildBossGetMoneyView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<BossGetMoneyView>(parent, "ui_getbossmoney", PopUpPanelSize, panel);
  MakeIcon(panel, {0, 90, 0});
  view->GetMoneyButton = WidgetFactory::MakeButton(panel, "GetMoneyButton", ButtonSize,
                                                   {0, -150, 0}, "label_get_video");
  view->CloseButton = MakeCloseButton(panel, PopUpPanelSize, "CloseButton");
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
