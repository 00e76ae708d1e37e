/*
 * Builds the six small pop-ups of the main scene in code and registers a builder for each by name.
 * A builder gets its page and panel from MakeViewPage, hangs pictures, texts and buttons on the
 * panel, and stores in the view's fields what the view has to reach later. It returns the page's
 * object, not the panel. Positions are centres in the parent's coordinates with y upwards, so a
 * panel 560 high has its edges at 280 and -280.
 */
#include "game/scenes/pop_up_views.h"
#include "game/scenes/view_layout.h"

#include <string>

#include "engine/ui/canvas.h"
#include "game/features/pages/ad_reward_view.h"
#include "game/features/pages/boss_get_money_view.h"
#include "game/features/pages/get_free_energy_view.h"
#include "game/features/pages/get_money_view.h"
#include "game/features/pages/reward_view.h"
#include "game/features/pages/tips_page.h"
#include "game/scenes/amount_unit.h"
#include "game/scenes/disabled_hint.h"
#include "game/services/ui/widget_factory.h"

namespace zorvik {

namespace {
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// MakeViewPage and MakeCloseButton both receive this size and have to agree on it for the close
// button to fit the panel.
constexpr Vec2 PopUpPanelSize{580, 560};
constexpr Vec2 ButtonSize{220, 80};

// No sprite is set here; it comes later, as WithArt does for the boss pop-up.
engine::Image* MakeIcon(GameObject* panel, Vec3 position) {
  engine::Image* icon = WidgetFactory::MakeImage(panel, "ItemIcon", {120, 120}, position);
  icon->RaycastTarget = false;
  return icon;
}

// While the claim button waits for the advert below the pop-up, a caption under it says so.
void AddWaitHint(GameObject* panel, engine::Button* button) {
  // The hint hangs on the panel at a place read from the button, so the button must be a direct
  // child of the same panel and already in position. For a button at y -170 and 80 high, the
  // hint's centre is -232 and it spans -250 to -214, just below the button's edge at -210.
  engine::Vec3 at = button->Owner()->LocalPosition;
  engine::Text* hint = WidgetFactory::MakeLabel(panel, button->Owner()->Name() + "Wait", {440, 36},
                                                {at.x, at.y - 62, 0}, "label_wait_ad", 22);
  hint->SetColor({0.45f, 0.4f, 0.5f, 1});
  // The hint starts hidden, so the component that watches the button goes on the panel and not on
  // the hint itself.
  hint->Owner()->SetActive(false);
  auto* watcher = panel->AddComponent<DisabledHint>();
  watcher->Button = button;
  watcher->Hint = hint->Owner();
}

// The amount of a reward whose kind the view learns when it opens: the unit follows the icon.
engine::Text* MakeRewardAmount(GameObject* panel, engine::Image* icon, Vec3 position) {
  // The unit is an object of its own, found by the number's name plus "Unit", so "Num" here and
  // "NumUnit" in the next line have to change together.
  engine::Text* number = MakeAmount(panel, "Num", {500, 60}, position, 40, "");
  panel->Find("NumUnit")->AddComponent<AmountUnit>()->Icon = icon;
  return number;
}

GameObject* BuildRewardView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<RewardView>(parent, "ui_reward", PopUpPanelSize, panel);
  engine::Image* icon = MakeIcon(panel, {0, 90, 0});
  view->ItemIcon = icon;
  view->Num = MakeRewardAmount(panel, icon, {0, -10, 0});
  view->Des = MakePanelText(panel, "Des", {500, 60}, {0, -80, 0}, 30);
  view->SureButton =
      WidgetFactory::MakeButton(panel, "SureButton", ButtonSize, {0, -170, 0}, "label_sure");
  AddWaitHint(panel, view->SureButton.Get());
  view->CloseBtn = MakeCloseButton(panel, PopUpPanelSize);
  return view->Owner();
}

// Same layout as BuildRewardView, with the claim button captioned for a video.
GameObject* BuildAdRewardView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<AdRewardView>(parent, "ui_adreward", PopUpPanelSize, panel);
  engine::Image* icon = MakeIcon(panel, {0, 90, 0});
  view->ItemIcon = icon;
  view->Num = MakeRewardAmount(panel, icon, {0, -10, 0});
  view->Des = MakePanelText(panel, "Des", {500, 60}, {0, -80, 0}, 30);
  view->AdSureButton =
      WidgetFactory::MakeButton(panel, "AdSureButton", ButtonSize, {0, -170, 0}, "label_get_video");
  AddWaitHint(panel, view->AdSureButton.Get());
  view->CloseBtn = MakeCloseButton(panel, PopUpPanelSize);
  return view->Owner();
}

// The reward is always energy here, so picture and unit are fixed and no AmountUnit has to follow
// an icon.
GameObject* BuildGetFreeEnergyView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<GetFreeEnergyView>(parent, "ui_getFreeEnergy", PopUpPanelSize, panel);
  MakeArt(panel, "EnergyIcon", {110, 110}, {0, 140, 0}, "ui_icon_reward_energy");
  view->Count = MakeAmount(panel, "Count", {500, 60}, {0, 50, 0}, 44, "unit_energy");
  view->Des = MakePanelText(panel, "Des", {500, 60}, {0, -40, 0}, 30);
  view->SureBtn =
      WidgetFactory::MakeButton(panel, "SureBtn", ButtonSize, {0, -170, 0}, "label_get_video");
  AddWaitHint(panel, view->SureBtn.Get());
  view->CloseBtn = MakeCloseButton(panel, PopUpPanelSize);
  return view->Owner();
}

GameObject* BuildTipsPage(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view =
      MakeViewPage<TipsPage>(parent, "ui_tipsView", PopUpPanelSize, panel, "label_tips_title");
  view->DesLabel = MakePanelText(panel, "DesLabel", {500, 60}, {0, 30, 0}, 30);
  view->SureBtn =
      WidgetFactory::MakeButton(panel, "SureBtn", ButtonSize, {0, -170, 0}, "label_sure");
  AddWaitHint(panel, view->SureBtn.Get());
  view->CloseBtn = MakeCloseButton(panel, PopUpPanelSize);
  return view->Owner();
}

GameObject* BuildGetMoneyView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<GetMoneyView>(parent, "ui_getmoney", PopUpPanelSize, panel);
  engine::Image* icon = MakeIcon(panel, {0, 120, 0});
  // MakeIcon names its object "ItemIcon"; in this view the picture goes by another name.
  icon->Owner()->SetName("MoneyIcon");
  view->MoneyIcon = icon;
  view->Source = WidgetFactory::MakeLabel(panel, "Source", {500, 60}, {0, 225, 0}, "", 36);
  view->MoneyCount = MakeAmount(panel, "MoneyCount", {500, 60}, {0, 20, 0}, 48, "unit_money");
  // GetBtn, AdGetBtn and AdDoubleGetBtn share the centre {0, -130}, so only one can be shown at a
  // time without overlap. This builder hides none of them itself.
  view->GetBtn = WidgetFactory::MakeButton(panel, "GetBtn", ButtonSize, {0, -130, 0}, "label_get");
  view->AdGetBtn =
      WidgetFactory::MakeButton(panel, "AdGetBtn", ButtonSize, {0, -130, 0}, "label_get_video");
  view->AdDoubleGetBtn = WidgetFactory::MakeButton(panel, "AdDoubleGetBtn", {300, 80}, {0, -130, 0},
                                                   "label_get_double");
  // A child of the button, so it shows, hides and moves with it. Its y of 62 counts from the
  // button's centre, which puts it at -68 on the panel.
  view->AdDoubleGetCount = MakeAmount(view->AdDoubleGetBtn->Owner(), "AdDoubleGetCount", {500, 60},
                                      {0, 62, 0}, 28, "unit_money", {0.85f, 0.2f, 0.1f, 1});
  GameObject* badge =
      MakeArt(view->AdDoubleGetBtn->Owner(), "Double", {58, 58}, {138, 30, 0}, "ui_red_point")
          ->Owner();
  WidgetFactory::MakeLabel(badge, "Text", {58, 58}, {}, "label_double_badge", 24);
  view->SmallGetBtn =
      WidgetFactory::MakeButton(panel, "SmallGetBtn", {180, 50}, {0, -230, 0}, "label_get");
  view->CloseBtn = MakeCloseButton(panel, PopUpPanelSize);
  return view->Owner();
}

GameObject* BuildBossGetMoneyView(GameObject* parent) {
  GameObject* panel = nullptr;
  auto* view = MakeViewPage<BossGetMoneyView>(parent, "ui_getbossmoney", PopUpPanelSize, panel,
                                              "label_boss_pocket_title");
  // The picture is fixed, so the view keeps no reference to it.
  WithArt(MakeIcon(panel, {0, 90, 0}), "ui_icon_boss_hb");
  WidgetFactory::MakeLabel(panel, "Des", {480, 70}, {0, -20, 0}, "label_boss_pocket_desc", 28)
      ->SetColor(engine::Color::Black());
  view->GetMoneyButton = WidgetFactory::MakeButton(panel, "GetMoneyButton", ButtonSize,
                                                   {0, -150, 0}, "label_get_video");
  view->CloseButton = MakeCloseButton(panel, PopUpPanelSize, "CloseButton");
  return view->Owner();
}
}  // namespace

// Each key repeats the name that the builder passes to MakeViewPage, so rename both together.
void RegisterPopUpViews(ViewCatalog& catalog) {
  catalog.Register("ui_reward", BuildRewardView);
  catalog.Register("ui_adreward", BuildAdRewardView);
  catalog.Register("ui_getFreeEnergy", BuildGetFreeEnergyView);
  catalog.Register("ui_tipsView", BuildTipsPage);
  catalog.Register("ui_getmoney", BuildGetMoneyView);
  catalog.Register("ui_getbossmoney", BuildBossGetMoneyView);
}

}  // namespace zorvik
